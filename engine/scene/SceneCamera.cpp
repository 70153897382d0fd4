/*
 * Keeps a registry of enabled cameras, picks the main one from it on request and turns a component
 * into a render camera. The point conversions build a new View and read Canvas's screen size on
 * each call, so they follow the current Transform and fields rather than the last frame built.
 */
#include "engine/scene/SceneCamera.h"

#include <algorithm>
#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/widgets/Canvas.h"

namespace engine {

namespace {
Static<std::vector<SceneCamera*>> g_cameras{};
Static<long> g_enableCounter{0};
}  // namespace

void SceneCamera::Fields(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("background", background);
    v.Field("backgroundColor", backgroundColor);
    v.Field("gradientTop", gradientTop);
    v.Field("gradientBottom", gradientBottom);
    v.Field("depth", depth);
    v.Field("isMain", isMain);
}

SceneCamera* SceneCamera::main() {
    SceneCamera* best = nullptr;
    for (SceneCamera* c : *g_cameras) {
        if (!c->isMain) continue;
        // With depths -1, 0, 0 and enable orders 3, 1, 2, the camera with order 2 wins.
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->enableOrder_ > best->enableOrder_)) {
            best = c;
        }
    }
    return best;
}

Camera SceneCamera::View() const {
    Camera cam;
    cam.position = transform().position();
    cam.rotation = transform().rotation();
    // Out-of-range field values are forced into usable ones, with far kept beyond near: near 0 and
    // far 0 become 0.001 and 0.00101.
    cam.fieldOfView = std::clamp(fieldOfView, 1.0f, 179.0f);
    cam.nearClip = std::max(nearClipPlane, 1e-3f);
    cam.farClip = std::max(farClipPlane, cam.nearClip * 1.01f);
    cam.background = background;
    cam.clearColor = backgroundColor;
    cam.gradientTop = gradientTop;
    cam.gradientBottom = gradientBottom;
    return cam;
}

Vector3 SceneCamera::WorldToScreenPoint(const Vector3& world) const {
    return View().WorldToScreenPoint(world, Canvas::ScreenSize());
}

Ray SceneCamera::ScreenPointToRay(Vector2 screen) const {
    return View().ScreenPointToRay(screen, Canvas::ScreenSize());
}

void SceneCamera::OnEnable() {
    // Enabling a camera again gives it a new, higher number, so it moves ahead of others of equal
    // depth.
    enableOrder_ = ++*g_enableCounter;
    g_cameras->push_back(this);
}

void SceneCamera::OnDisable() {
    std::erase(*g_cameras, this);
}

}  // namespace engine
