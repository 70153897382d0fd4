// Camera matrices and the world/screen conversions that markers and touch input rely on.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Builds a camera for the tests; LookAt comes after the position because the direction is taken
// from there to the target.
Camera Looking(Vector3 from, Vector3 at, float fov = 60) {
    Camera c;
    c.position = from;
    c.fieldOfView = fov;
    c.LookAt(at);
    return c;
}

TEST(Camera, WorldToScreenPoint) {
    const Vector2 viewport(540, 960);
    // Half the 60 degree vertical field, so at depth 10 the view reaches 10 * 0.577 = 5.77 up and
    // down, and 5.77 * 540 / 960 = 3.25 to each side.
    const float tanHalf = std::tan(30.0f * kDeg2Rad);
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 screen;  // expected x, y, depth
    };
    // Camera at the origin looking along +Z (identity rotation): +X is screen right.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, {270, 480, 10}},
        {"top edge", {0, tanHalf * 10, 10}, {270, 960, 10}},
        {"bottom edge", {0, -tanHalf * 10, 10}, {270, 0, 10}},
        {"right edge", {tanHalf * 10 * 540.0f / 960.0f, 0, 10}, {540, 480, 10}},
        {"left half", {-1, 0, 10}, {270 - 540 * 0.5f * (1.0f / (tanHalf * 10 * 0.5625f)), 480, 10}},
    };
    Camera cam;
    for (const Case& c : cases) {
        // Screen y grows upwards from the bottom, and z is the depth along the view direction in
        // world units, not a 0 to 1 buffer value. For x = -1 at depth 10: 270 - 270 / 3.25 is
        // about 186.9.
        const Vector3 s = cam.WorldToScreenPoint(c.world, viewport);
        EXPECT_NEAR(s.x, c.screen.x, 0.05f) << c.what;
        EXPECT_NEAR(s.y, c.screen.y, 0.05f) << c.what;
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << c.what;
    }
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -3}, viewport).z, 0) << "behind the camera";
}

TEST(Camera, LookAtFacesTheTargetWithYUp) {
    const Camera c = Looking({0, 10, -10}, {0, 0, 0});
    EXPECT_NEAR(glm::dot(c.Forward(), glm::normalize(Vector3(0, -10, 10))), 1.0f, 1e-5f);
    EXPECT_GT(c.Up().y, 0.0f);
    EXPECT_NEAR(c.Right().x, 1.0f, 1e-5f) << "a camera looking along +Z has +X on its right";
    const Vector3 s = c.WorldToScreenPoint({0, 0, 0}, {100, 200});
    EXPECT_NEAR(s.x, 50, 1e-3f);
    EXPECT_NEAR(s.y, 100, 1e-3f);
    // The target lies 10 down and 10 ahead, so its depth is the square root of 200, about 14.14.
    EXPECT_NEAR(s.z, std::sqrt(200.0f), 1e-4f);
}

TEST(Camera, ScreenPointToRayPassesThroughTheProjectedPoint) {
    const Camera c = Looking({3, 8, -12}, {0, 0, 2}, 45);
    const Vector2 viewport(540, 960);
    for (const Vector3 world : {Vector3(0, 0, 0), Vector3(4, 1, 6), Vector3(-5, 0, 10)}) {
        const Vector3 s = c.WorldToScreenPoint(world, viewport);
        // A round trip: projecting the point and casting a ray back through that pixel must lead
        // through the point again.
        const Ray ray = c.ScreenPointToRay({s.x, s.y}, viewport);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const Vector3 toPoint = world - ray.origin;
        // The dot product is a distance along the ray only because the direction has unit length,
        // which is checked above.
        const float along = glm::dot(toPoint, ray.direction);
        const Vector3 closest = ray.origin + ray.direction * along;
        EXPECT_LT(glm::length(closest - world), 1e-3f);
        // The ray starts on the near plane.
        EXPECT_NEAR(glm::dot(ray.origin - c.position, c.Forward()), c.nearClip, 1e-4f);
    }
}

}  // namespace
