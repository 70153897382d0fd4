// Live objects written out in the scene file format, for debugging views and dumps: names,
// active flags, local position, rotation (Euler degrees, rounded to 1e-4) and scale, and every
// component with its fields (references as content spells them, see JsonFieldWriter). A dumped
// scene loads back as the same scene, as long as its references stay inside it.
#pragma once

#include "engine/content/ContentJson.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Scene;

class ObjectDump {
public:
    // One object entry, with its children.
    [[nodiscard]] static Json Object(const GameObject& object);
    // {"objects": [...]} of the scene's roots.
    [[nodiscard]] static Json Scene(const engine::Scene& scene);
    // Euler degrees (Z, then X, then Y, as EulerDegrees builds them) of a rotation.
    [[nodiscard]] static Vector3 EulerAngles(const Quaternion& rotation);
};

}  // namespace engine
