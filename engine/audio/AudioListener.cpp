// Distance attenuation and panning.
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {

Spatial AudioListener::Spatialize(const Vector3& source, float minDistance,
                                  float maxDistance) const {
    const Vector3 offset = source - position;
    const float distance = glm::length(offset);
    Spatial s;
    if (distance >= maxDistance) {
        s.attenuation = 0.0f;
    } else if (distance > minDistance) {
        s.attenuation = (maxDistance - distance) / (maxDistance - minDistance);
    }
    // Closer than a millimetre the direction is meaningless: keep the sound centred.
    if (distance > 1e-3f) {
        const Vector3 local = glm::inverse(rotation) * offset;
        s.pan = std::clamp(local.x / distance, -1.0f, 1.0f);
    }
    return s;
}

StereoGains PanGains(float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    return {std::min(1.0f, 1.0f - pan), std::min(1.0f, 1.0f + pan)};
}

}  // namespace engine
