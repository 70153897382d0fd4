// The geometry a navigation mesh is baked from, in world space: triangles that may be walked on
// (their slope decides) and obstacles, each a convex footprint on the ground plane with a height
// range, whose area is carved out of the walkable surface.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct NavObstacle {
    std::vector<Vector2> footprint;  // (x, z), a convex polygon
    float minY = 0;
    float maxY = 0;
};

struct NavBuildInput {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices each
    std::vector<NavObstacle> obstacles;

    // Appends an oriented box's twelve triangles.
    void AddBox(const Matrix4& toWorld, const Vector3& center, const Vector3& size);
    // A hash of everything above (FNV-1a over the raw values): the same geometry, the same hash.
    [[nodiscard]] std::uint64_t Hash() const;
};

}  // namespace engine
