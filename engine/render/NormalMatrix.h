// The matrix that carries a model's normals into the world. It is the cofactor matrix of the
// model's 3x3 part (the inverse transpose scaled by the determinant), which stays defined when a
// scale axis is 0: a flattened object keeps normals across its flat side instead of NaN. The
// shader normalises, so the missing 1/det does not matter; a mirrored model's sign is restored
// so its normals still point out, and a model squashed to a point gets the identity.
#pragma once

#include <cmath>

#include "engine/math/Math.h"

namespace engine {

[[nodiscard]] inline glm::mat3 NormalMatrix(const Matrix4& world) {
    const glm::mat3 m(world);
    glm::mat3 cof(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    const float det = glm::dot(m[0], cof[0]);
    if (det < 0) cof = -cof;
    float largest = 0;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            if (!std::isfinite(cof[c][r])) return glm::mat3(1.0f);
            largest = std::max(largest, std::abs(cof[c][r]));
        }
    }
    if (largest < 1e-12f) return glm::mat3(1.0f);
    return cof / largest;  // keeps the numbers near 1 for tiny or huge scales
}

}  // namespace engine
