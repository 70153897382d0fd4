// What one voice would sound like right now: the mixer's view of a playing (or stopped) event,
// the same with or without a device, so tests and tools can inspect what would be heard.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Math.h"

namespace engine {

struct VoiceInfo {
    uint64_t id = 0;        // creation order, unique for the life of the audio system
    std::string eventPath;  // empty for a clip played without an event
    std::string file;       // the sound file
    std::string bus;        // the bus it routes through
    bool playing = false;
    bool loop = false;
    bool released = false;  // no handle holds it: it is freed once it stops
    bool spatial = false;
    double time = 0.0;         // seconds into the clip (at the clip's own rate)
    double duration = 0.0;     // seconds of the clip at its own rate
    float pitch = 1.0f;        // event pitch x instance pitch
    Vector3 position{0.0f};    // world position (spatial voices)
    float attenuation = 1.0f;  // distance factor 0..1 (1 for 2D voices)
    float pan = 0.0f;          // -1 left .. +1 right (0 for 2D voices)
    float gain = 0.0f;         // event volume x instance volume x bus chain x attenuation
    float left = 0.0f;         // gain x left pan factor
    float right = 0.0f;        // gain x right pan factor
    int channel = -1;          // device channel, -1 without a device
};

}  // namespace engine
