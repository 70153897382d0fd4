// Shelf packing with edge-repeating padding.
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

// At least one pixel per side, so the divisions that make texture coordinates in Add() never
// divide by zero. A negative padding counts as none.
SpriteAtlas::SpriteAtlas(int size, int padding)
    : image_(std::max(size, 1), std::max(size, 1), 4), padding_(std::max(padding, 0)) {}

// With a 1024 atlas and padding 2, a first image of 100 x 50 takes a 104 x 54 cell. Its own pixels
// start at (2, 2), u runs from 2/1024 to 102/1024, v from 1 - 52/1024 to 1 - 2/1024, and the next
// cell starts at x = 104.
bool SpriteAtlas::Add(const std::string& name, const Bitmap& image) {
    if (!image.Valid() || image.channels != 4 || rects_.count(name) != 0) return false;
    const int w = image.width + 2 * padding_, h = image.height + 2 * padding_;
    if (w > image_.width) return false;
    if (shelfX_ + w > image_.width) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > image_.height) return false;
    const int x0 = shelfX_ + padding_, y0 = shelfY_ + padding_;
    // Each padded pixel takes the nearest pixel of the image.
    for (int y = -padding_; y < image.height + padding_; ++y) {
        const int sy = std::clamp(y, 0, image.height - 1);
        for (int x = -padding_; x < image.width + padding_; ++x) {
            const int sx = std::clamp(x, 0, image.width - 1);
            std::memcpy(image_.At(x0 + x, y0 + y), image.At(sx, sy), 4);
        }
    }
    SpriteRect r;
    r.pixelMin = {x0, y0};
    r.size = {image.width, image.height};
    const auto fw = static_cast<float>(image_.width), fh = static_cast<float>(image_.height);
    r.uvMin = {static_cast<float>(x0) / fw, 1.0f - static_cast<float>(y0 + image.height) / fh};
    r.uvMax = {static_cast<float>(x0 + image.width) / fw, 1.0f - static_cast<float>(y0) / fh};
    rects_.emplace(name, r);
    shelfX_ += w;
    // The tallest cell sets the shelf's height, so the next shelf starts below all of them.
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// Entries are never removed and the map does not move them when it grows, so the pointer stays
// valid for the atlas's lifetime.
const SpriteRect* SpriteAtlas::Find(std::string_view name) const {
    const auto it = rects_.find(std::string(name));
    return it == rects_.end() ? nullptr : &it->second;
}

}  // namespace engine
