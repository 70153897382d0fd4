// A CPU image: 1 channel (alpha or grey, for glyph atlases) or 4 channels (RGBA), 8 bits each,
// rows from the top. Textures are made from bitmaps, screenshots are read into them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct Bitmap {
    int width = 0;
    int height = 0;
    int channels = 4;  // 1 or 4
    std::vector<uint8_t> pixels;

    Bitmap() = default;
    Bitmap(int w, int h, int ch) : width(w), height(h), channels(ch) {
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(ch), 0);
    }

    [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] size_t Offset(int x, int y) const {
        return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
               static_cast<size_t>(channels);
    }
    [[nodiscard]] uint8_t* At(int x, int y) { return pixels.data() + Offset(x, y); }
    [[nodiscard]] const uint8_t* At(int x, int y) const { return pixels.data() + Offset(x, y); }
    [[nodiscard]] bool Valid() const {
        return width > 0 && height > 0 && (channels == 1 || channels == 4) &&
               pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) *
                                    static_cast<size_t>(channels);
    }
};

}  // namespace engine
