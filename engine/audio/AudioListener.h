// The listener: where the game hears from (the main camera, as a rule) and the spatial model of
// the audio layer, which turns a sound's world position into a volume and a stereo pan.
//
// Model: linear roll-off, full volume up to minDistance and silence from maxDistance on; pan is
// the sine of the sound's angle from straight ahead, seen in the listener's frame (left-handed
// world: +X right, +Y up, +Z forward), so a sound on the listener's right pans fully right.
#pragma once

#include "engine/math/Math.h"

namespace engine {

struct Spatial {
    float attenuation = 1.0f;  // 0..1
    float pan = 0.0f;          // -1 (left) .. +1 (right)
};

// Per-side factors of a pan (balance law): the centre plays both sides at full level, a hard
// pan silences the other side.
struct StereoGains {
    float left = 1.0f;   // 0..1
    float right = 1.0f;  // 0..1
};

struct AudioListener {
    Vector3 position{0.0f};
    Quaternion rotation = IdentityRotation();

    [[nodiscard]] Spatial Spatialize(const Vector3& source, float minDistance,
                                     float maxDistance) const;
};

[[nodiscard]] StereoGains PanGains(float pan);

}  // namespace engine
