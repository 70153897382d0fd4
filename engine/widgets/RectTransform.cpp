/*
 * Computes a rectangle's size and placement from its anchors, offsets and parent, and maps screen
 * points into its local space, whose origin is the pivot. Results are not stored here: each call
 * works up through the parents again, so direct writes to the fields count at once. WorldMatrix
 * stops climbing at a screen canvas root, placed by its Canvas, or at a rectangle without a rect
 * parent, placed by its Transform.
 */
#include "engine/widgets/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Canvas.h"

namespace engine {

void RectTransform::Fields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
    v.Field("pivot", pivot);
}

// Looks at the direct parent only, so an object without a RectTransform in between ends the chain.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

bool RectTransform::IsCanvasRoot() const {
    const Canvas* c = GetComponent<Canvas>();
    return c && c->IsRootCanvas() && c->renderMode == CanvasRenderMode::ScreenSpace;
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta;
    if (IsCanvasRoot()) {
        size = GetComponent<Canvas>()->ReferenceSize();
    } else if (const RectTransform* parent = parentRect()) {
        // Anchors 0 to 1 in a parent 200 wide with a sizeDelta of -20 give 180. Equal anchors add
        // nothing, leaving sizeDelta as the size.
        size += (anchorMax - anchorMin) * parent->size();
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Matrix4 RectTransform::LocalMatrix() const {
    Vector2 pivotPosition = anchoredPosition;
    if (const RectTransform* parent = parentRect()) {
        const Rect pr = parent->rect();
        const Vector2 anchorLo = pr.min() + anchorMin * pr.size();
        const Vector2 anchorHi = pr.min() + anchorMax * pr.size();
        // A parent 200 wide with pivot 0.5 runs from -100 to 100. Anchors 0.5 and 1 then fall at 0
        // and 100, and a pivot of 0.5 lands at 50, plus anchoredPosition.
        pivotPosition += anchorLo + (anchorHi - anchorLo) * pivot;
    }
    const Vector3 s = transform().localScale();
    Matrix4 m = glm::translate(Matrix4(1.0f), Vector3(pivotPosition, 0));
    m = m * glm::mat4_cast(transform().localRotation());
    return glm::scale(m, Vector3(s.x, s.y, 1));
}

Matrix4 RectTransform::WorldMatrix() const {
    if (IsCanvasRoot()) {
        const Canvas* c = GetComponent<Canvas>();
        const Vector2 screen = Canvas::ScreenSize();
        const float k = c->scaleFactor();
        // Puts the canvas origin at the middle of the screen and scales its units to pixels, which
        // lets ScreenPointToLocal invert WorldMatrix directly.
        Matrix4 m = glm::translate(Matrix4(1.0f), Vector3(screen * 0.5f, 0));
        return glm::scale(m, Vector3(k, k, 1));
    }
    if (const RectTransform* parent = parentRect()) return parent->WorldMatrix() * LocalMatrix();
    // A root that is not a screen canvas: a world-space panel at its Transform.
    return transform().localToWorldMatrix();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Matrix4 m = WorldMatrix();
    const Vector2 c[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    std::array<Vector3, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(c[i], 0, 1));
    return out;
}

// Takes the upright box around the four projected corners, so a rotated rectangle gets a box
// larger than itself.
Rect RectTransform::ScreenRect() const {
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& w : GetWorldCorners()) {
        const Vector2 p = Canvas::WorldToScreen(*this, w);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    const Canvas* c = canvas();
    if (c && c->rootCanvas()->renderMode == CanvasRenderMode::WorldSpace) {
        // World-space panels are hit through their screen box (markers face the camera).
        const Rect box = ScreenRect();
        // An empty box would make the division below divide by zero.
        if (box.width <= 0 || box.height <= 0) return false;
        const Rect r = rect();
        local = r.min() + (screenPoint - box.min()) / box.size() * r.size();
        return true;
    }
    const Matrix4 m = WorldMatrix();
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;  // collapsed (scale 0)
    local = Vector2(glm::inverse(m) * Vector4(screenPoint, 0, 1));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    // The order matters: `local` is set only when the conversion succeeds.
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

Vector2 RectTransform::ScreenPosition() const {
    const Vector3 w = WorldMatrix() * Vector4(0, 0, 0, 1);
    return Canvas::WorldToScreen(*this, w);
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    const RectTransform* parent = parentRect();
    if (!parent) {
        anchoredPosition = screenPoint;
        return;
    }
    Vector2 inParent;
    // If the parent cannot map the point, the position stays unchanged.
    if (!parent->ScreenPointToLocal(screenPoint, inParent)) return;
    // The pivot sits at LocalMatrix's translation; move it by the difference.
    const Vector2 now = Vector2(LocalMatrix()[3]);
    anchoredPosition += inParent - now;
}

// Solves rect() for sizeDelta: 180 wanted in a parent 200 wide with anchors 0 to 1 gives -20.
// LocalMatrix does not read sizeDelta, so the pivot stays put and the edges move around it. A
// screen canvas root ignores the result, as its size comes from the Canvas.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const RectTransform* parent = parentRect();
    const float span = parent ? (anchorMax[i] - anchorMin[i]) * parent->size()[i] : 0.0f;
    sizeDelta[i] = size - span;
}

void RectTransform::SetSize(Vector2 size) {
    SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

}  // namespace engine
