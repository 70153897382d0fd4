/*
 * Computes where an interface rectangle lies, and marks the branch to lay out again when one of
 * its values changes. Nothing geometric is stored: size, matrices and screen box are derived on
 * each call by recursing through the parent rectangles up to a canvas root or a rectangle without
 * a parent. The setters compare first and mark only on a real change. Marking sets two flags, one
 * on the branch to lay out and one on the rectangles above it.
 */
#include "engine/widgets/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/LayoutElement.h"

namespace engine {

namespace {
// A depth count rather than a flag, so suspensions may nest; marking resumes at 0, and each
// suspending call needs its matching release.
Static<int> g_markingSuspended{0};

RectTransform* RectOf(const Transform& t) {
    return t.gameObject().GetComponent<RectTransform>();
}
}  // namespace

void RectTransform::Fields(FieldVisitor& v) {
    // The visitor gets the members themselves, so a value it writes bypasses the setters and marks
    // no layout.
    v.Field("anchorMin", anchorMin_);
    v.Field("anchorMax", anchorMax_);
    v.Field("anchoredPosition", anchoredPosition_);
    v.Field("sizeDelta", sizeDelta_);
    v.Field("pivot", pivot_);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (value == anchorMin_) return;
    anchorMin_ = value;
    MarkLayoutDirty();
}
void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == anchorMax_) return;
    anchorMax_ = value;
    MarkLayoutDirty();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (value == anchoredPosition_) return;
    anchoredPosition_ = value;
    MarkParentPlacementDirty();
}
void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == sizeDelta_) return;
    sizeDelta_ = value;
    MarkLayoutDirty();
}
void RectTransform::SetPivot(Vector2 value) {
    if (value == pivot_) return;
    pivot_ = value;
    MarkLayoutDirty();
}

bool RectTransform::HasLayoutController(const GameObject& object) {
    for (const auto& c : object.components()) {
        // A disabled controller does not count, so it neither widens a marked branch nor makes a
        // parent react to its children.
        if (c->enabled() && dynamic_cast<const ILayoutController*>(c.get())) return true;
    }
    return false;
}

void RectTransform::SuspendMarking(bool suspended) {
    *g_markingSuspended += suspended ? 1 : -1;
}

void RectTransform::MarkLayoutDirty() {
    // An object that is off is laid out as a whole when it comes on (OnEnable).
    if (*g_markingSuspended > 0 || !gameObject().activeInHierarchy()) return;
    // Widen to the topmost ancestor whose layout reads what is below it.
    RectTransform* root = this;
    // The walk stops at the first ancestor without a controller. For a text in a row in a column
    // in a plain panel, where row and column have layout groups, the column becomes the root.
    for (RectTransform* p = parentRect(); p && HasLayoutController(p->gameObject());
         p = p->parentRect()) {
        root = p;
    }
    root->layoutDirty_ = true;
    // Flag the path up to the canvas; a flagged rectangle's own path is flagged already.
    // Objects without a rectangle on the way are passed through.
    for (Transform* t = root->transform().parent(); t; t = t->parent()) {
        RectTransform* r = RectOf(*t);
        if (!r) continue;
        if (r->branchDirty_) return;
        r->branchDirty_ = true;
    }
}

void RectTransform::MarkReportedSizeDirty() {
    if (*g_markingSuspended > 0 || !gameObject().activeInHierarchy()) return;
    const RectTransform* parent = parentRect();
    if (HasLayoutController(gameObject()) ||
        (parent && HasLayoutController(parent->gameObject()))) {
        MarkLayoutDirty();
    }
}

void RectTransform::MarkParentPlacementDirty() {
    if (*g_markingSuspended > 0) return;
    // There is no test here for this object being active, because OnDisable calls this for an
    // object that may already be off. The parent makes that test for itself in MarkLayoutDirty.
    RectTransform* parent = parentRect();
    if (parent && HasLayoutController(parent->gameObject())) parent->MarkLayoutDirty();
}

void RectTransform::OnEnable() {
    // Laid out as a whole when it comes on: it was skipped while it was off.
    MarkLayoutDirty();
}
void RectTransform::OnDisable() {
    // Its own layout no longer runs; a group above it closes the gap.
    MarkParentPlacementDirty();
}
void RectTransform::OnTransformParentChanged() {
    MarkLayoutDirty();
}
void RectTransform::OnTransformChildrenChanged() {
    // Children matter only to a controller on this very object; without one, adding or reordering
    // them changes no layout here.
    if (HasLayoutController(gameObject())) MarkLayoutDirty();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    // Looks at the direct parent only. An object without a rectangle in between ends the chain and
    // makes this one a root for geometry, although canvas() and the flagging in MarkLayoutDirty
    // look past it.
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

bool RectTransform::IsCanvasRoot() const {
    const Canvas* c = GetComponent<Canvas>();
    return c && c->IsRootCanvas() && c->renderMode == CanvasRenderMode::ScreenSpace;
}

// A canvas root takes its size from the canvas and ignores its size delta; the others add the
// anchors' span to it. With a parent 400 wide, anchors 0 to 1 and a delta of -20, the width is
// 380, and a pivot of 0.5 puts x at -190.
Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    if (IsCanvasRoot()) {
        size = GetComponent<Canvas>()->ReferenceSize();
    } else if (const RectTransform* parent = parentRect()) {
        size += (anchorMax_ - anchorMin_) * parent->size();
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Matrix4 RectTransform::LocalMatrix() const {
    Vector2 pivotPosition = anchoredPosition_;
    if (const RectTransform* parent = parentRect()) {
        // The anchors are first turned into points of the parent's space. A parent 400 wide with
        // pivot 0.5 starts at -200, so anchors 0.25 and 0.75 give -100 and 100, and a pivot of 0.5
        // picks 0 between them, to which the anchored position is added.
        const Rect pr = parent->rect();
        const Vector2 anchorLo = pr.min() + anchorMin_ * pr.size();
        const Vector2 anchorHi = pr.min() + anchorMax_ * pr.size();
        pivotPosition += anchorLo + (anchorHi - anchorLo) * pivot_;
    }
    const Vector3 s = transform().localScale();
    Matrix4 m = glm::translate(Matrix4(1.0f), Vector3(pivotPosition, 0));
    // Translation, then rotation, then scale: the local origin is the pivot, so both turn and
    // scale around it.
    m = m * glm::mat4_cast(transform().localRotation());
    return glm::scale(m, Vector3(s.x, s.y, 1));
}

Matrix4 RectTransform::WorldMatrix() const {
    if (IsCanvasRoot()) {
        const Canvas* c = GetComponent<Canvas>();
        const Vector2 screen = Canvas::ScreenSize();
        const float k = c->scaleFactor();
        // The canvas origin goes to the middle of the screen. On a screen 1920 wide with scale
        // factor 2, local x -480 lands on pixel 960 - 960 = 0.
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

Rect RectTransform::ScreenRect() const {
    // The bounds start inverted, so the first corner replaces both.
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
        if (box.width <= 0 || box.height <= 0) return false;
        const Rect r = rect();
        // The point's fraction of the box is applied to the rectangle: with a box from 50 to 150,
        // pixel 75 is a quarter across and maps to a quarter of the local width.
        local = r.min() + (screenPoint - box.min()) / box.size() * r.size();
        return true;
    }
    const Matrix4 m = WorldMatrix();
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;  // collapsed (scale 0)
    // World units are screen pixels on a screen-space canvas, so the inverse takes the point
    // straight to local space.
    local = Vector2(glm::inverse(m) * Vector4(screenPoint, 0, 1));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

Vector2 RectTransform::ScreenPosition() const {
    const Vector3 w = WorldMatrix() * Vector4(0, 0, 0, 1);
    return Canvas::WorldToScreen(*this, w);
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    const RectTransform* parent = parentRect();
    if (!parent) {
        // Without a parent there is no space to map into, and the point is stored as the anchored
        // position unchanged.
        SetAnchoredPosition(screenPoint);
        return;
    }
    Vector2 inParent;
    if (!parent->ScreenPointToLocal(screenPoint, inParent)) return;
    // The pivot sits at LocalMatrix's translation; move it by the difference.
    const Vector2 now = Vector2(LocalMatrix()[3]);
    // With anchored x 10, the pivot now at 30 and the target at 50, the new anchored x is 10 + 50
    // - 30 = 30. The anchors' share of the position cancels out.
    SetAnchoredPosition(anchoredPosition_ + inParent - now);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const RectTransform* parent = parentRect();
    // The delta holds only what the anchors do not cover: for a size of 300 in a parent 400 wide
    // with anchors 0 to 1, it becomes -100. Without a parent the span is 0 and the delta is the
    // size itself.
    const float span = parent ? (anchorMax_[i] - anchorMin_[i]) * parent->size()[i] : 0.0f;
    Vector2 delta = sizeDelta_;
    delta[i] = size - span;
    SetSizeDelta(delta);
}

void RectTransform::SetSize(Vector2 size) {
    SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

}  // namespace engine
