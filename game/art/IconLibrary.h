// Procedural interface icons (coin, key, gear, lock, play, shop, ...) drawn in code as RGBA
// bitmaps with anti-aliased edges, so the interface needs no image files. Each icon is drawn
// from signed distance shapes at the requested size, on a transparent background.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Bitmap.h"

namespace Art {

class IconLibrary {
public:
    // The icon `name` at `size` x `size` pixels (size 8..1024); throws std::invalid_argument
    // for an unknown name or a size out of range.
    [[nodiscard]] static engine::Bitmap Make(std::string_view name, int size = 128);
    // The character's head in a skin colour (shop and skin icons).
    [[nodiscard]] static engine::Bitmap MakeCharacter(const engine::Color& skin, int size = 128);
    // A skin's picture: its head (`body` false) or its whole figure, in the skin's colour,
    // wearing `extra` (an extra's mesh name such as "extra_crown"; unknown or empty: none).
    [[nodiscard]] static engine::Bitmap MakeSkin(const engine::Color& skin, std::string_view extra,
                                                 bool body, int size = 128);
    [[nodiscard]] static bool HasExtra(std::string_view extra);
    [[nodiscard]] static bool Has(std::string_view name);
    [[nodiscard]] static const std::vector<std::string>& Names();
};

}  // namespace Art
