// What the interface layer hands the renderer each frame: rectangles in screen pixels (origin
// bottom left), in drawing order, later over earlier. Images carry their sprite name and fill;
// text arrives as one item per glyph, cut from a page of the shared glyph atlas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class GlyphAtlas;

enum class UiDrawKind : std::uint8_t { Image, Glyph };
enum class ImageFillMethod : std::int32_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };

struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    Vector2 min{0, 0};  // unrotated box, screen pixels
    Vector2 max{0, 0};
    float rotation = 0;   // radians, counter-clockwise about the box centre
    Vector2 uvMin{0, 0};  // glyphs: atlas uv of the bottom-left corner
    Vector2 uvMax{1, 1};
    Color color = Color::White();  // the widget's own colour
    float opacity = 1;             // product of the canvas groups above the widget
    // Images: the sprite name, empty for a plain colour. It views the image's own field, so the
    // list is read in the frame it was built in.
    std::string_view sprite;
    int atlasPage = 0;    // glyphs: page of the glyph atlas
    bool filled = false;  // images: only `fillAmount` of the image is drawn
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    int fillOrigin = 0;    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
                           // Radial360: 0 bottom, 1 right, 2 top, 3 left
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;
};

struct UiDrawList {
    std::vector<UiDrawItem> items;
    const GlyphAtlas* atlas = nullptr;  // the atlas glyph items refer to

    void Clear() { items.clear(); }
};

}  // namespace engine
