// Where the mixer's voices become sound: an output plays a clip on a channel and follows the
// gains the mixer computes. The mixer runs the same logic with no output at all (headless); the
// SDL_mixer output is the one real implementation.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/SoundClip.h"

namespace engine {

// A clip an output may convert ahead of its first start, at the rate it will start with.
struct DeviceClip {
    std::shared_ptr<const SoundClip> clip;
    float pitch = 1.0f;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts `clip` at `pitch` for voice `voice` on a free channel, growing the channel count
    // when every channel is busy (up to a limit). Returns the channel, or -1 if it could not
    // start; the voice then plays on silently.
    virtual int Start(uint64_t voice, const SoundClip& clip, float pitch, bool loop, float gain,
                      StereoGains pan) = 0;
    // Both act only while `channel` still plays `voice`: a channel that finished and was taken
    // by another voice is left alone.
    virtual void SetGains(int channel, uint64_t voice, float gain, StereoGains pan) = 0;
    virtual void Stop(int channel, uint64_t voice) = 0;
    // Holds the channel where it is, or lets it go on from there (also only while it plays
    // `voice`).
    virtual void SetPaused(int channel, uint64_t voice, bool paused) = 0;

    [[nodiscard]] virtual int ChannelCount() const = 0;
};

}  // namespace engine
