// The scene's camera, named "Camera" in content: a perspective view from its object's Transform
// (looking along local +Z), its clipping planes and what is drawn behind the scene (a clear
// colour or a vertical gradient). The main camera is the enabled camera marked `isMain` with
// the highest `depth` (the most recently enabled one on a tie); the frame builder draws the
// view of the main camera only, so a level's camera (depth 0) takes over from the menu camera
// of the first scene (depth -1) while the level is loaded.
//
// Screen points are pixels of the run's screen (Canvas::ScreenSize: the window's drawable, or
// the virtual screen of a headless run), origin at the bottom left.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

namespace engine {

class SceneCamera final : public Component {
public:
    float fieldOfView = 60.0f;                                   // vertical, degrees, (0, 180)
    float nearClipPlane = 0.3f;                                  // world units, > 0
    float farClipPlane = 1000.0f;                                // world units, > nearClipPlane
    CameraBackground background = CameraBackground::SolidColor;  // 0 colour, 1 gradient
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Color gradientTop{0.45f, 0.75f, 1.0f, 1.0f};
    Color gradientBottom{0.85f, 0.95f, 1.0f, 1.0f};
    float depth = 0.0f;
    bool isMain = true;

    void Fields(FieldVisitor& v) override;

    // The main camera, or null when no enabled camera is marked main.
    [[nodiscard]] static SceneCamera* main();

    // The render camera for this component's current Transform.
    [[nodiscard]] Camera View() const;
    // x, y: screen pixels; z: distance in front of the camera (negative behind it).
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The ray through a screen pixel, starting on the near plane.
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    long enableOrder_ = 0;
};

}  // namespace engine
