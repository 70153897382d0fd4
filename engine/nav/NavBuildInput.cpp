/*
 * Gathers bake geometry and fingerprints it. Boxes are turned into world-space corners and indexed
 * triangles appended to the shared lists, so boxes can be mixed with geometry already there. The
 * hash then reads the lists in stored order, so the same shapes added in another order hash
 * differently.
 */
#include "engine/nav/NavBuildInput.h"

#include <cstring>

namespace engine {

void NavBuildInput::AddBox(const Matrix4& toWorld, const Vector3& center, const Vector3& size) {
    // Taken before the corners are added, so the face table can count from 0. For a second box
    // base is 8, and face {2, 6, 7} becomes 10, 14, 15.
    const int base = static_cast<int>(vertices.size());
    const Vector3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the sides: bit 0 is +X, bit 1 +Y, bit 2 +Z. Corner 6 is thus (-X,
        // +Y, +Z), and kFaces relies on this numbering.
        const Vector3 local =
            center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        vertices.push_back(Vector3(toWorld * Vector4(local, 1.0f)));
    }
    // Faces wound so that Recast sees the top (+Y) as facing up.
    static constexpr int kFaces[12][3] = {
        {2, 6, 7}, {2, 7, 3},  // top
        {0, 1, 5}, {0, 5, 4},  // bottom
        {0, 4, 6}, {0, 6, 2},  // -X
        {1, 3, 7}, {1, 7, 5},  // +X
        {0, 2, 3}, {0, 3, 1},  // -Z
        {4, 5, 7}, {4, 7, 6},  // +Z
    };
    for (const auto& f : kFaces) {
        for (int k : f) triangles.push_back(base + k);
    }
}

std::uint64_t NavBuildInput::Hash() const {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    mix(vertices.data(), vertices.size() * sizeof(Vector3));
    mix(triangles.data(), triangles.size() * sizeof(int));
    for (const auto& o : obstacles) {
        mix(o.footprint.data(), o.footprint.size() * sizeof(Vector2));
        mix(&o.minY, sizeof o.minY);
        mix(&o.maxY, sizeof o.maxY);
    }
    return h;
}

}  // namespace engine
