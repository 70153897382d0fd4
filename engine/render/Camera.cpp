// Camera matrices and screen conversions.
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Aims a perspective camera and converts between world positions and viewport pixels. LookAt
// builds the rotation from orthogonal axes and keeps the old one when the target is within 1e-6 of
// the position. WorldToScreenPoint chains the view and projection matrices, which are derived
// afresh from the camera's fields on each call, while ScreenPointToRay goes back directly from
// rotation and field of view.
void Camera::LookAt(const Vector3& target, const Vector3& up) {
    const Vector3 f = target - position;
    if (glm::length(f) < 1e-6f) return;
    const Vector3 fwd = glm::normalize(f);
    Vector3 right = glm::cross(up, fwd);  // left-handed: up x forward = right
    if (glm::length(right) < 1e-6f) right = glm::cross(Vector3(0, 0, 1), fwd);
    right = glm::normalize(right);
    const Vector3 realUp = glm::cross(fwd, right);
    const glm::mat3 basis(right, realUp, fwd);  // columns: local X, Y, Z in world space
    rotation = glm::normalize(glm::quat_cast(basis));
}

Matrix4 Camera::ViewMatrix() const {
    const Matrix4 cameraToWorld =
        glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
    // A point 5 units ahead has local z = 5; the flip makes it -5, which the projection turns into
    // a positive clip w.
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(fieldOfView * kDeg2Rad, aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, Vector2 viewportSize) const {
    const float aspect = viewportSize.y > 0 ? viewportSize.x / viewportSize.y : 1.0f;
    const Vector4 clip = ProjectionMatrix(aspect) * ViewMatrix() * Vector4(world, 1.0f);
    const float depth = glm::dot(world - position, Forward());
    // Clip w is zero in the plane through the camera, where the division has no answer.
    if (std::fabs(clip.w) < 1e-12f) return {viewportSize.x * 0.5f, viewportSize.y * 0.5f, depth};
    const Vector2 ndc(clip.x / clip.w, clip.y / clip.w);
    return {(ndc.x * 0.5f + 0.5f) * viewportSize.x, (ndc.y * 0.5f + 0.5f) * viewportSize.y, depth};
}

Ray Camera::ScreenPointToRay(Vector2 screen, Vector2 viewportSize) const {
    const float aspect = viewportSize.y > 0 ? viewportSize.x / viewportSize.y : 1.0f;
    const float ndcX = viewportSize.x > 0 ? screen.x / viewportSize.x * 2.0f - 1.0f : 0.0f;
    const float ndcY = viewportSize.y > 0 ? screen.y / viewportSize.y * 2.0f - 1.0f : 0.0f;
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    const Vector3 local(ndcX * tanHalf * aspect, ndcY * tanHalf, 1.0f);
    Ray ray;
    ray.direction = glm::normalize(rotation * local);
    // The normalised z is the cosine between ray and forward, so near 0.3 at 45 degrees becomes
    // about 0.42 along the ray.
    ray.origin = position + ray.direction * (nearClip / glm::normalize(local).z);
    return ray;
}

}  // namespace engine
