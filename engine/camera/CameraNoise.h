// A camera's noise channel: a Perlin shake of the view's position and rotation whose strength
// and speed the game scales through two gains (0 amplitude is still). The profile (amplitudes
// and base frequency) is a scene setting; the gains are what a shake changes.
#pragma once

#include "engine/math/Math.h"

namespace engine {

struct CameraNoise {
    float amplitudeGain = 0;                         // multiplies the amplitudes; 0 is no shake
    float frequencyGain = 1;                         // multiplies the frequency
    Vector3 positionAmplitude{0.15f, 0.15f, 0.05f};  // world units
    Vector3 rotationAmplitude{1.0f, 1.0f, 0.5f};     // degrees
    float frequency = 8;                             // noise cells per second

    template <class V>
    void Fields(V& v) {
        v.Field("amplitudeGain", amplitudeGain);
        v.Field("frequencyGain", frequencyGain);
        v.Field("positionAmplitude", positionAmplitude);
        v.Field("rotationAmplitude", rotationAmplitude);
        v.Field("frequency", frequency);
    }

    // Offsets at `time` seconds: a position in the view's own axes, and a rotation.
    void Sample(double time, Vector3& position, Quaternion& rotation) const;
};

}  // namespace engine
