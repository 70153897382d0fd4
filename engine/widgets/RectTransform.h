// Layout rectangle of an interface object: anchors in the parent's rectangle, a pivot, an
// anchored position and a size delta, as interface layouts are authored. The object's Transform
// still carries its scale and its rotation about the screen's depth axis (applied around the
// pivot); its position is ignored on interface objects, the rectangle places them instead.
//
// Units are canvas units. On a screen-space canvas the root maps them to screen pixels (origin
// bottom left, y up) through the canvas scale factor, so "world" corners are screen pixels; on a
// world-space canvas they are world coordinates of the canvas object's Transform.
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
    Vector2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent's rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};  // pivot offset from the anchor reference point
    Vector2 sizeDelta{100, 100};     // size beyond the anchors' span
    Vector2 pivot{0.5f, 0.5f};       // 0..1 of the own rectangle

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
};

}  // namespace engine
