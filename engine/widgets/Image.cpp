/*
 * Turns a widget's rectangle into one draw item. MakeBoxItem derives the screen box and its
 * rotation from the projected corners, then Populate adds the colour, sprite and fill settings and
 * appends the item to the list.
 */
#include "engine/widgets/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("sprite", sprite);
    v.Field("type", type);
    v.Field("fillMethod", fillMethod);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillAmount", fillAmount);
    v.Field("fillClockwise", fillClockwise);
}

UiDrawItem MakeBoxItem(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = Canvas::WorldToScreen(rect, corners[i]);
    // Corners 0 and 2 are opposite, so their midpoint is the centre.
    const Vector2 center = (p[0] + p[2]) * 0.5f;
    const Vector2 right = p[3] - p[0];  // bottom edge
    const Vector2 up = p[1] - p[0];     // left edge
    // Edge lengths give the size before rotation: a bottom edge of (30, 40) is 50 wide, turned by
    // about 53 degrees.
    const float w = glm::length(right);
    const float h = glm::length(up);
    UiDrawItem item;
    item.min = center - Vector2(w, h) * 0.5f;
    item.max = center + Vector2(w, h) * 0.5f;
    // An edge of no length has no direction, so the rotation stays 0.
    item.rotation = w > 0 ? std::atan2(right.y, right.x) : 0.0f;
    return item;
}

void Image::Populate(UiDrawList& out, float opacity) {
    UiDrawItem item = MakeBoxItem(rectTransform());
    item.kind = UiDrawKind::Image;
    item.color = color;
    item.opacity = opacity;
    item.sprite = sprite;
    item.filled = type == ImageType::Filled;
    item.fillMethod = fillMethod;
    item.fillOrigin = fillOrigin;
    // Only the item gets the clamped value; the field keeps what was set.
    item.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    item.fillClockwise = fillClockwise;
    out.items.push_back(std::move(item));
}

}  // namespace engine
