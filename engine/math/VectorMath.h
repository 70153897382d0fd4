// Vector and quaternion operations under engine names, so that game code calls the engine and never
// GLM directly. Each is a plain forward to GLM: results are exactly GLM's, with no guards added
// (Normalize of a zero vector is NaN as before; callers that need a direction check the length).
#pragma once

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Math.h"

namespace engine {

template <glm::length_t N>
using VectorOf = glm::vec<N, float, glm::defaultp>;

template <glm::length_t N>
[[nodiscard]] inline float Length(const VectorOf<N>& v) {
    return glm::length(v);
}

template <glm::length_t N>
[[nodiscard]] inline VectorOf<N> Normalize(const VectorOf<N>& v) {
    return glm::normalize(v);
}

template <glm::length_t N>
[[nodiscard]] inline float Dot(const VectorOf<N>& a, const VectorOf<N>& b) {
    return glm::dot(a, b);
}

template <glm::length_t N>
[[nodiscard]] inline float Distance(const VectorOf<N>& a, const VectorOf<N>& b) {
    return glm::distance(a, b);
}

// Component-wise absolute value and maximum.
template <glm::length_t N>
[[nodiscard]] inline VectorOf<N> Abs(const VectorOf<N>& v) {
    return glm::abs(v);
}

template <glm::length_t N>
[[nodiscard]] inline VectorOf<N> Max(const VectorOf<N>& a, const VectorOf<N>& b) {
    return glm::max(a, b);
}

[[nodiscard]] inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}

// Rotation by `radians` about `axis` (a unit vector).
[[nodiscard]] inline Quaternion AngleAxis(float radians, const Vector3& axis) {
    return glm::angleAxis(radians, axis);
}

// The rotation whose -Z points along `direction` with `up` as up (right-handed look-at); both must
// be non-zero and not parallel. TryLookRotation in Rotation.h is the guarded +Z form.
[[nodiscard]] inline Quaternion LookAtMinusZ(const Vector3& direction, const Vector3& up) {
    return glm::quatLookAtRH(direction, up);
}

// Spherical interpolation with the fraction as given (no clamping; SlerpClamped clamps).
[[nodiscard]] inline Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, t);
}

}  // namespace engine
