// The camera of a frame: a perspective view from a position and rotation, and what is behind
// the scene (a clear colour or a vertical two-colour gradient). It also converts between world
// points and screen pixels (origin at the bottom left), which the interface uses to pin markers
// on characters and the input uses to turn a touch into a ray.
#pragma once

#include "engine/math/Math.h"

namespace engine {

enum class CameraBackground : uint8_t { SolidColor, Gradient };

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

struct Camera {
    Vector3 position{0.0f};
    Quaternion rotation = IdentityRotation();  // looks along local +Z, local +Y is up
    float fieldOfView = 60.0f;                 // vertical, degrees, (0, 180)
    float nearClip = 0.3f;                     // world units, > 0
    float farClip = 1000.0f;                   // world units, > nearClip

    CameraBackground background = CameraBackground::SolidColor;
    Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    Color gradientTop{0.45f, 0.75f, 1.0f, 1.0f};     // top edge of the screen
    Color gradientBottom{0.85f, 0.95f, 1.0f, 1.0f};  // bottom edge of the screen

    [[nodiscard]] Vector3 Forward() const { return rotation * Vector3(0, 0, 1); }
    [[nodiscard]] Vector3 Up() const { return rotation * Vector3(0, 1, 0); }
    [[nodiscard]] Vector3 Right() const { return rotation * Vector3(1, 0, 0); }

    // Turns the camera to look at `target` (no change when target == position).
    void LookAt(const Vector3& target, const Vector3& up = Vector3(0, 1, 0));

    // World to eye space of the GL conventions (looking down -Z); the left-handed world is
    // mirrored in Z here, so the projection is the ordinary right-handed one.
    [[nodiscard]] Matrix4 ViewMatrix() const;
    [[nodiscard]] Matrix4 ProjectionMatrix(float aspect) const;

    // x, y: pixels from the bottom-left corner of a viewport of `viewportSize` pixels;
    // z: distance in front of the camera along Forward() (negative behind it, where x and y
    // are meaningless).
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world, Vector2 viewportSize) const;
    // The ray from the camera through a screen pixel (bottom-left origin), starting on the
    // near plane.
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screen, Vector2 viewportSize) const;
};

}  // namespace engine
