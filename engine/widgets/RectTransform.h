// Layout rectangle of an interface object: anchors in the parent's rectangle, a pivot, an
// anchored position and a size delta, as interface layouts are authored. The object's Transform
// still carries its scale and its rotation about the screen's depth axis (applied around the
// pivot); its position is ignored on interface objects, the rectangle places them instead.
//
// Units are canvas units. On a screen-space canvas the root maps them to screen pixels (origin
// bottom left, y up) through the canvas scale factor, so "world" corners are screen pixels; on a
// world-space canvas they are world coordinates of the canvas object's Transform.
//
// Layout runs only where something it reads has changed. The setters here, and those of texts,
// layout elements, layout groups and size fitters, mark the branch that has to be laid out
// again: the changed rectangle's, widened up to the topmost ancestor whose layout controllers
// read it (a chain of layout groups and fitters). The marked rectangle and every rectangle above
// it up to the canvas carry a flag, so a canvas with nothing marked skips layout at once and one
// with something marked walks only the flagged paths down to the branches to lay out (Canvas.h).
// Switching objects on or off, re-parenting and reordering children mark through the
// component hooks. Scale and rotation are not read by layout and mark nothing.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;

struct Rect {
    float x = 0;  // bottom-left corner
    float y = 0;
    float width = 0;
    float height = 0;

    [[nodiscard]] Vector2 min() const { return {x, y}; }
    [[nodiscard]] Vector2 max() const { return {x + width, y + height}; }
    [[nodiscard]] Vector2 size() const { return {width, height}; }
    [[nodiscard]] Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Component {
public:
    // 0..1 of the parent's rectangle.
    [[nodiscard]] Vector2 anchorMin() const { return anchorMin_; }
    [[nodiscard]] Vector2 anchorMax() const { return anchorMax_; }
    // The pivot's offset from the anchors' reference point.
    [[nodiscard]] Vector2 anchoredPosition() const { return anchoredPosition_; }
    // The size beyond the anchors' span.
    [[nodiscard]] Vector2 sizeDelta() const { return sizeDelta_; }
    // 0..1 of the own rectangle.
    [[nodiscard]] Vector2 pivot() const { return pivot_; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    // A position is read by no layout: it marks only when a layout group above places this
    // rectangle (and will put it back).
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetPivot(Vector2 value);

    void Fields(FieldVisitor& v) override;

    // The parent's layout rectangle, or null for a root (a canvas, or an object without one).
    [[nodiscard]] RectTransform* parentRect() const;
    // The canvas this rectangle is drawn on (the nearest canvas up the hierarchy), or null.
    [[nodiscard]] Canvas* canvas() const;

    // Own rectangle relative to the pivot.
    [[nodiscard]] Rect rect() const;
    [[nodiscard]] Vector2 size() const { return rect().size(); }
    [[nodiscard]] float width() const { return rect().width; }
    [[nodiscard]] float height() const { return rect().height; }

    // Own rectangle space to the parent rectangle's space (pivot-relative), scale and rotation
    // of the Transform included.
    [[nodiscard]] Matrix4 LocalMatrix() const;
    // Own rectangle space to world space (screen pixels on a screen-space canvas).
    [[nodiscard]] Matrix4 WorldMatrix() const;
    // Bottom left, top left, top right, bottom right.
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;
    // Axis-aligned box of the corners in screen pixels.
    [[nodiscard]] Rect ScreenRect() const;

    // A screen point in the own rectangle's space; false when the point cannot be mapped.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    [[nodiscard]] bool ContainsScreenPoint(Vector2 screenPoint) const;
    // Screen pixels of the pivot.
    [[nodiscard]] Vector2 ScreenPosition() const;
    // Moves the rectangle so that its pivot lands on a screen point.
    void SetScreenPosition(Vector2 screenPoint);

    // Keeps the anchors and sets the size along one axis.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    void SetSize(Vector2 size);

    // Whether a root rectangle is driven by a canvas (its size follows the screen).
    [[nodiscard]] bool IsCanvasRoot() const;

    // Marks this rectangle's branch for layout, with every ancestor whose layout reads it.
    void MarkLayoutDirty();
    // What the object reports to layout changed (a text, a layout element): marks only when a
    // layout controller reads it, its own (a size fitter) or its parent's (a layout group).
    void MarkReportedSizeDirty();
    // Whether the object has an enabled layout controller (a layout group, a size fitter).
    [[nodiscard]] static bool HasLayoutController(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnTransformChildrenChanged() override;

private:
    friend class Canvas;
    // Marks the parent's branch when the parent's layout places this rectangle.
    void MarkParentPlacementDirty();
    // While a canvas lays out, the writes of its layout controllers mark nothing: they land in
    // the branch being laid out.
    static void SuspendMarking(bool suspended);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    bool layoutDirty_ = false;  // this branch is to be laid out again
    bool branchDirty_ = false;  // some rectangle below is to be laid out again
};

}  // namespace engine
