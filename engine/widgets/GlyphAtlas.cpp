// Shelf packing of glyph bitmaps into fixed-size pages.
#include "engine/widgets/GlyphAtlas.h"

#include <algorithm>
#include <string>

#include "engine/widgets/TextError.h"

namespace engine {

namespace {

// Smallest rectangle covering both. An empty one is skipped, since its corner would otherwise
// stretch the result. For example, {0, 0, 4, 4} and {10, 2, 5, 5} give {0, 0, 15, 7}.
AtlasRect Union(const AtlasRect& a, const AtlasRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int padding)
    : pageSize_(std::max(16, pageSize)), padding_(std::max(0, padding)) {}

const AtlasGlyph& GlyphAtlas::GetGlyph(const Font& font, char32_t codePoint, float pixelSize,
                                       bool bold) {
    // The key holds the glyph index, not the code point, so all characters a font lacks share its
    // glyph 0. Sizes that round to the same 1/64 px share an entry too.
    const GlyphKey key{font.Id(), font.GlyphIndex(codePoint), Font::FixedSize(pixelSize), bold};
    if (const AtlasGlyph* found = Find(key)) return *found;
    return Insert(key, font.Rasterize(codePoint, pixelSize, bold));
}

const AtlasGlyph* GlyphAtlas::Find(const GlyphKey& key) const {
    const auto it = glyphs_.find(key);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// Finds room for a cell whose size already includes the padding, and advances the chosen shelf
// past it. Returns nullopt when the page has no room, leaving the page unchanged.
std::optional<AtlasRect> GlyphAtlas::Allocate(PackedPage& page, int width, int height) const {
    // Best shelf: the lowest one that is tall enough and not much taller, so short glyphs do not
    // waste tall shelves.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        // A cell 20 high accepts shelves from 20 to 20 + 10 + 2 = 32; taller ones are kept for
        // taller glyphs while the page can still open a new shelf.
        if (shelf.height < height || shelf.height > height + height / 2 + 2) continue;
        if (shelf.nextX + width > pageSize_) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        if (page.nextShelfY + height > pageSize_) {
            // No room for a new shelf: any shelf with space will do.
            for (Shelf& shelf : page.shelves)
                if (shelf.height >= height && shelf.nextX + width <= pageSize_) {
                    best = &shelf;
                    break;
                }
            if (!best) return std::nullopt;
        } else {
            // The first cell fixes the shelf's height, and the next shelf starts directly below
            // it.
            page.shelves.push_back({page.nextShelfY, height, 0});
            page.nextShelfY += height;
            best = &page.shelves.back();
        }
    }
    AtlasRect cell{best->nextX, best->y, width, height};
    best->nextX += width;
    return cell;
}

const AtlasGlyph& GlyphAtlas::Insert(const GlyphKey& key, const GlyphBitmap& bitmap) {
    // A key already stored returns its glyph and the bitmap is ignored, so no second cell is used.
    if (const AtlasGlyph* found = Find(key)) return *found;
    AtlasGlyph glyph;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    glyph.advance = bitmap.advance;
    // A glyph without ink, such as a space, is stored for its advance alone. It takes no room on a
    // page and leaves the versions unchanged.
    if (bitmap.width <= 0 || bitmap.height <= 0) {
        return glyphs_.emplace(key, glyph).first->second;
    }
    // The row copy below reads width * height pixels, so a shorter buffer would be read past its
    // end.
    if (bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height)
        throw TextError("Glyph bitmap of " + std::to_string(bitmap.width) + "x" +
                        std::to_string(bitmap.height) + " px has only " +
                        std::to_string(bitmap.pixels.size()) + " pixels");
    const int cellWidth = bitmap.width + 2 * padding_;
    const int cellHeight = bitmap.height + 2 * padding_;
    // Refused before a page is searched or added, because a new page is no larger and could not
    // hold it either.
    if (cellWidth > pageSize_ || cellHeight > pageSize_)
        throw TextError("Glyph of " + std::to_string(bitmap.width) + "x" +
                        std::to_string(bitmap.height) + " px does not fit an atlas page of " +
                        std::to_string(pageSize_) + "x" + std::to_string(pageSize_));

    std::optional<AtlasRect> cell;
    std::size_t pageIndex = 0;
    for (; pageIndex < pages_.size() && !cell; ++pageIndex)
        cell = Allocate(pages_[pageIndex], cellWidth, cellHeight);
    if (cell) {
        // The loop steps once more after a hit: a cell found on page 0 leaves the index at 1, so
        // it is taken back.
        --pageIndex;
    } else {
        PackedPage fresh;
        fresh.page.width = pageSize_;
        fresh.page.height = pageSize_;
        // Zero means no coverage, so the padding around glyphs stays blank.
        fresh.page.pixels.assign(static_cast<std::size_t>(pageSize_) * pageSize_, 0);
        pages_.push_back(std::move(fresh));
        ++version_;
        pageIndex = pages_.size() - 1;
        cell = Allocate(pages_[pageIndex], cellWidth, cellHeight);
    }

    AtlasPage& page = pages_[pageIndex].page;
    // The glyph's rectangle leaves out the padding: with padding 1, a cell at (0, 0) puts the
    // bitmap at (1, 1).
    const AtlasRect rect{cell->x + padding_, cell->y + padding_, bitmap.width, bitmap.height};
    for (int row = 0; row < bitmap.height; ++row) {
        const auto src = bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width;
        std::copy(
            src, src + bitmap.width,
            page.pixels.begin() + static_cast<std::ptrdiff_t>(rect.y + row) * page.width + rect.x);
    }
    // Grows with every glyph added until MarkUploaded clears it, so one upload can cover several
    // insertions.
    page.dirty = Union(page.dirty, rect);
    ++page.version;
    ++version_;

    glyph.page = static_cast<int>(pageIndex);
    glyph.rect = rect;
    // Texture coordinates are fractions of the page: x = 64 on a page 256 wide gives 0.25. v grows
    // with the row number, so v0 is the glyph's top row.
    glyph.u0 = static_cast<float>(rect.x) / page.width;
    glyph.v0 = static_cast<float>(rect.y) / page.height;
    glyph.u1 = static_cast<float>(rect.x + rect.width) / page.width;
    glyph.v1 = static_cast<float>(rect.y + rect.height) / page.height;
    return glyphs_.emplace(key, glyph).first->second;
}

// Call after the dirty area has been copied out; clearing it earlier would lose track of those
// pixels. The version numbers stay as they are, and a page number out of range throws.
void GlyphAtlas::MarkUploaded(std::size_t page) {
    pages_.at(page).page.dirty = {};
}

}  // namespace engine
