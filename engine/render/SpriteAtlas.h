// Packs named RGBA images into one atlas bitmap, so that interface images drawn together share a
// texture and merge into one draw call. Shelf packing in insertion order, with a padding whose
// pixels repeat each image's edge (no bleeding under linear filtering).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Bitmap.h"

namespace engine {

struct SpriteRect {
    Vector2 uvMin{0.0f};     // bottom-left corner, in UiQuad's convention (v = 0 at the bottom)
    Vector2 uvMax{1.0f};     // top-right corner
    Vector2Int pixelMin{0};  // top-left pixel in the atlas bitmap
    Vector2Int size{0};      // pixels
};

class SpriteAtlas {
public:
    // An atlas of `size` x `size` pixels (> 0); `padding` pixels around each image.
    explicit SpriteAtlas(int size = 1024, int padding = 2);

    // False when the name is taken, the image is not 4-channel or empty, or it does not fit.
    bool Add(const std::string& name, const Bitmap& image);
    [[nodiscard]] const SpriteRect* Find(std::string_view name) const;
    [[nodiscard]] const Bitmap& Image() const { return image_; }
    [[nodiscard]] size_t Count() const { return rects_.size(); }

private:
    Bitmap image_;
    int padding_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::unordered_map<std::string, SpriteRect> rects_;
};

}  // namespace engine
