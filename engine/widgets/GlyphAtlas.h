// Rasterised glyphs packed into 8-bit coverage textures for the renderer. A glyph is keyed by its
// font, size and bold flag, drawn once on first use and kept. Pages have a fixed size; when one is
// full a new page opens, so an entry's page, pixel rect and uv rect never change once made (quads
// laid out earlier stay valid). Each page records the region changed since the renderer last
// uploaded it, and a version that counts its changes.
//
// Pixel rows are stored top to bottom; v = 0 is the first stored row. A glyph quad maps its
// top-left corner to (u0, v0) and its bottom-right corner to (u1, v1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/widgets/Font.h"

namespace engine {

struct GlyphKey {
    std::uint32_t fontId = 0;
    std::uint32_t glyphIndex = 0;
    std::int32_t fixedSize = 0;  // 26.6 pixels per em (Font::FixedSize)
    bool bold = false;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const noexcept {
        std::uint64_t h = k.fontId;
        h = h * 0x9E3779B97F4A7C15ull ^ k.glyphIndex;
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(k.fixedSize);
        h = h * 0x9E3779B97F4A7C15ull ^ (k.bold ? 1u : 0u);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
    [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const AtlasRect&, const AtlasRect&) = default;
};

struct AtlasGlyph {
    int page = 0;
    AtlasRect rect;  // pixels in the page; empty for glyphs without ink (spaces)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int left = 0;  // bitmap placement relative to the pen on the baseline (GlyphBitmap)
    int top = 0;
    float advance = 0;
};

struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height, rows top to bottom
    AtlasRect dirty;                   // changed since MarkUploaded; empty when clean
    std::uint64_t version = 0;         // number of changes so far
};

class GlyphAtlas {
public:
    // `pageSize` is the width and height of every page in pixels, `padding` the empty border kept
    // around each glyph so that filtering never reads a neighbour.
    explicit GlyphAtlas(int pageSize = 1024, int padding = 1);

    // The entry for a code point, drawn and packed on first use.
    const AtlasGlyph& GetGlyph(const Font& font, char32_t codePoint, float pixelSize, bool bold);
    [[nodiscard]] const AtlasGlyph* Find(const GlyphKey& key) const;
    // Packs a bitmap under `key` (an existing entry is returned unchanged). Throws TextError when
    // the bitmap is larger than a page.
    const AtlasGlyph& Insert(const GlyphKey& key, const GlyphBitmap& bitmap);

    [[nodiscard]] std::size_t PageCount() const { return pages_.size(); }
    [[nodiscard]] const AtlasPage& Page(std::size_t index) const { return pages_.at(index).page; }
    [[nodiscard]] std::size_t GlyphCount() const { return glyphs_.size(); }
    // Counts every change of any page (a glyph drawn, a page opened): a renderer that saw this
    // value has uploaded everything.
    [[nodiscard]] std::uint64_t Version() const { return version_; }
    // The renderer calls this after uploading a page's dirty region.
    void MarkUploaded(std::size_t page);

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    struct PackedPage {
        AtlasPage page;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };

    std::optional<AtlasRect> Allocate(PackedPage& page, int width, int height) const;

    int pageSize_;
    int padding_;
    std::vector<PackedPage> pages_;
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
