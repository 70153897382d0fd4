#include "engine/camera/CameraNoise.h"

#include <cmath>

#include "engine/math/Perlin.h"

namespace engine {

void CameraNoise::Sample(double time, Vector3& position, Quaternion& rotation) const {
    position = Vector3(0.0f);
    rotation = Quaternion(1, 0, 0, 0);
    if (amplitudeGain == 0 || !std::isfinite(amplitudeGain) || !std::isfinite(frequencyGain))
        return;
    // Wrapped so the float noise input keeps its precision over a long run.
    const float t = static_cast<float>(std::fmod(time * frequency * frequencyGain, 4096.0));
    // Each axis reads its own row of the noise plane.
    const auto n = [t](float row) { return PerlinSigned(t, row) * 1.4f; };
    position = Vector3(n(0.5f), n(7.5f), n(13.5f)) * positionAmplitude * amplitudeGain;
    const Vector3 degrees =
        Vector3(n(21.5f), n(29.5f), n(37.5f)) * rotationAmplitude * amplitudeGain;
    rotation = EulerDegrees(degrees);
}

}  // namespace engine
