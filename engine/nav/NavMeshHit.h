// The answer of a nearest-point search on the navigation mesh. When nothing is found `hit` is
// false and `position` is infinite on every axis (never a point that looks like a real one).
#pragma once

#include <limits>

#include "engine/math/Math.h"

namespace engine {

struct NavMeshHit {
    bool hit = false;
    Vector3 position{std::numeric_limits<float>::infinity()};
    float distance = std::numeric_limits<float>::infinity();
};

// Area masks: bit n set lets a query or an agent use area n. Baked walkable ground is area 0.
inline constexpr int kNavAllAreas = -1;
inline constexpr int kNavWalkableArea = 1;

// The state of an agent's path.
enum class NavPathStatus {
    Complete,  // reaches the destination
    Partial,   // ends as near as the mesh allows
    Invalid,   // no path: the destination is off the mesh, or there is no mesh
};

}  // namespace engine
