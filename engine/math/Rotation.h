// Rotation helpers in the engine's convention (+Z forward, Y up): a look rotation that refuses
// zero directions instead of producing NaN, turning a vector or a rotation towards another by at
// most an angle, and a slerp whose fraction is clamped to 0..1 (a fraction above 1, such as a
// speed times a long frame, would otherwise overshoot the target and turn back).
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/math/Math.h"

namespace engine {

inline constexpr float kDirectionEpsilon = 1e-6f;

// True when `v` is long enough to give a direction.
[[nodiscard]] inline bool HasDirection(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
           glm::dot(v, v) > kDirectionEpsilon * kDirectionEpsilon;
}

// The rotation that turns +Z onto `forward` with `up` as up; nothing for a zero or non-finite
// forward. An up parallel to forward is replaced, so the result is always a valid rotation.
[[nodiscard]] inline std::optional<Quaternion> TryLookRotation(const Vector3& forward,
                                                               const Vector3& up = {0, 1, 0}) {
    if (!HasDirection(forward)) return std::nullopt;
    const Vector3 f = glm::normalize(forward);
    Vector3 u = HasDirection(up) ? glm::normalize(up) : Vector3(0, 1, 0);
    if (std::abs(glm::dot(f, u)) > 0.9999f) {
        u = std::abs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
    }
    // quatLookAtRH looks down -Z; our forward is +Z.
    return glm::normalize(glm::quatLookAtRH(-f, u));
}

// As TryLookRotation, with `fallback` for a zero forward.
[[nodiscard]] inline Quaternion LookRotation(const Vector3& forward, const Vector3& up = {0, 1, 0},
                                             const Quaternion& fallback = Quaternion(1, 0, 0, 0)) {
    return TryLookRotation(forward, up).value_or(fallback);
}

// Spherical interpolation with t clamped to [0, 1], along the shorter arc.
[[nodiscard]] inline Quaternion SlerpClamped(const Quaternion& a, const Quaternion& b, float t) {
    if (!std::isfinite(t)) t = 1.0f;
    return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

// Angle between two rotations in radians, 0..pi.
[[nodiscard]] inline float AngleBetween(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d);
}

// `from` turned towards `to` by at most `maxRadians` (negative turns away, never past the
// opposite); reaching `to` when it is within the angle.
[[nodiscard]] inline Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                              float maxRadians) {
    const float angle = AngleBetween(from, to);
    if (angle < 1e-6f) return to;
    return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxRadians / angle)));
}

// `current` turned towards `target` by at most `maxRadians` and its length moved towards the
// target's by at most `maxMagnitudeDelta`. A zero vector on either side moves the length only
// (there is no angle to turn through), so the result never holds NaN.
[[nodiscard]] inline Vector3 RotateTowards(const Vector3& current, const Vector3& target,
                                           float maxRadians, float maxMagnitudeDelta) {
    const float lenA = glm::length(current);
    const float lenB = glm::length(target);
    const float len =
        lenA + std::clamp(lenB - lenA, -std::abs(maxMagnitudeDelta), std::abs(maxMagnitudeDelta));
    if (lenA < kDirectionEpsilon || lenB < kDirectionEpsilon) {
        const Vector3 dir = lenB >= kDirectionEpsilon   ? target / lenB
                            : lenA >= kDirectionEpsilon ? current / lenA
                                                        : Vector3(0.0f);
        return dir * len;
    }
    const Vector3 a = current / lenA;
    const Vector3 b = target / lenB;
    const float cosAngle = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    if (angle <= maxRadians || angle < 1e-6f) return b * len;
    Vector3 axis = glm::cross(a, b);
    if (!HasDirection(axis)) {
        // Opposite directions: any perpendicular axis turns one onto the other.
        axis = glm::cross(a, std::abs(a.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0));
    }
    const Quaternion turn = glm::angleAxis(maxRadians, glm::normalize(axis));
    return glm::normalize(turn * a) * len;
}

// Moves `current` towards `target` by at most `maxDelta`.
[[nodiscard]] inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Exponential smoothing factor for a frame of `dt` seconds with a half-life-like `damping` time
// (0 snaps at once).
[[nodiscard]] inline float DampFactor(float damping, float dt) {
    if (!(damping > 0)) return 1.0f;
    return 1.0f - std::exp(-dt / damping);
}

}  // namespace engine
