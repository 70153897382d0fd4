// What a ray cast found: the collider, the point and surface normal in world space, and the
// distance from the ray's origin.
#pragma once

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0;

    [[nodiscard]] Rigidbody* rigidbody() const;
};

// Whether queries see trigger colliders.
enum class QueryTriggers { Collide, Ignore };

}  // namespace engine
