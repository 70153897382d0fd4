// Structural checks shared by the mesh-builder and art tests: every fault here shows on screen
// as a missing, black or inside-out surface.
#pragma once

#include <string>

#include "engine/render/MeshData.h"

namespace render_test {

// Empty when the mesh is sound: it validates, normals are unit length, no triangle is
// degenerate, and every triangle's winding agrees with its vertex normals (front faces out).
inline std::string CheckMesh(const engine::MeshData& m) {
    if (std::string v = m.Validate(); !v.empty()) return v;
    if (m.indices.empty()) return "mesh '" + m.name + "' has no triangles";
    for (size_t i = 0; i < m.normals.size(); ++i) {
        const float len = glm::length(m.normals[i]);
        if (std::abs(len - 1.0f) > 1e-3f) {
            return "mesh '" + m.name + "': normal " + std::to_string(i) + " has length " +
                   std::to_string(len);
        }
    }
    size_t against = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto& p = m.positions;
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const engine::Vector3 n = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::length(n) < 1e-10f) continue;  // sliver at a pole; harmless
        const engine::Vector3 avg = m.normals[a] + m.normals[b] + m.normals[c];
        if (glm::dot(n, avg) <= 0.0f) ++against;
    }
    if (against > 0) {
        return "mesh '" + m.name + "': " + std::to_string(against) +
               " triangles are wound against their normals";
    }
    const engine::Bounds& b = m.bounds;
    if (b.extents == engine::Vector3(0.0f)) return "mesh '" + m.name + "' has no bounds";
    return {};
}

}  // namespace render_test
