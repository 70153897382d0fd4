// Glyph atlas: packing, paging, dirty regions and the entries' uv rects.
#include "engine/widgets/GlyphAtlas.h"

#include <gtest/gtest.h>

#include "engine/widgets/TextError.h"
#include "tests/widgets/TestFont.h"

namespace engine {
namespace {

// A bitmap filled with one value, so each glyph's pixels can be found in the page.
GlyphBitmap Filled(int width, int height, std::uint8_t value) {
    GlyphBitmap b;
    b.width = width;
    b.height = height;
    b.advance = static_cast<float>(width);
    // The cast comes before the multiplication, so the product is computed in size_t. A 0 x 0
    // bitmap gets an empty pixel vector, which the inkless glyph test uses.
    b.pixels.assign(static_cast<std::size_t>(width) * height, value);
    return b;
}

// Only the glyph number varies, so two of these keys are equal exactly when their numbers are, and
// inserting a number twice reaches the entry made the first time.
GlyphKey Key(std::uint32_t glyph) {
    return GlyphKey{1, glyph, 64 * 20, false};
}

// Each axis is tested in both directions, so adding the padding to the far edges alone is enough.
// With padding 1, a rect at x 1 of width 5 needs its right neighbour at x 7 or later: 7 < 1 + 5 +
// 1 is false, so the two count as apart.
bool Overlaps(const AtlasRect& a, const AtlasRect& b, int padding) {
    return a.x < b.x + b.width + padding && b.x < a.x + a.width + padding &&
           a.y < b.y + b.height + padding && b.y < a.y + a.height + padding;
}

TEST(GlyphAtlas, PacksWithoutOverlapAndCopiesPixels) {
    GlyphAtlas atlas(128, 1);
    // The addresses of the returned entries are kept across all 60 insertions, so the test also
    // depends on entries staying where they are while the atlas grows.
    std::vector<const AtlasGlyph*> placed;
    for (std::uint32_t i = 0; i < 60; ++i) {
        // Widths run from 5 to 21 and heights from 6 to 18 in a mixed order, so the packer can't
        // rely on equal or sorted sizes.
        const int w = 5 + static_cast<int>(i * 7 % 17);
        const int h = 6 + static_cast<int>(i * 5 % 13);
        placed.push_back(&atlas.Insert(Key(i), Filled(w, h, static_cast<std::uint8_t>(i + 1))));
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const AtlasGlyph& g = *placed[i];
        const AtlasPage& page = atlas.Page(static_cast<std::size_t>(g.page));
        // Padding holds at the page border too: on a 128 pixel page, glyph pixels may lie in
        // columns and rows 1 to 126.
        ASSERT_GE(g.rect.x, 1);
        ASSERT_GE(g.rect.y, 1);
        ASSERT_LE(g.rect.x + g.rect.width, page.width - 1);
        ASSERT_LE(g.rect.y + g.rect.height, page.height - 1);
        EXPECT_FLOAT_EQ(g.u0, g.rect.x / 128.0f);
        EXPECT_FLOAT_EQ(g.v1, (g.rect.y + g.rect.height) / 128.0f);
        for (int y = 0; y < g.rect.height; ++y)
            for (int x = 0; x < g.rect.width; ++x)
                ASSERT_EQ(page.pixels[(g.rect.y + y) * page.width + g.rect.x + x], i + 1);
        // Rects are compared within one page only, since two pages may use the same coordinates.
        for (std::size_t j = 0; j < i; ++j) {
            if (placed[j]->page == g.page) {
                ASSERT_FALSE(Overlaps(g.rect, placed[j]->rect, 1));
            }
        }
    }
}

TEST(GlyphAtlas, OpensPagesWhenFullAndKeepsEarlierEntries) {
    GlyphAtlas atlas(64, 1);
    // A copy, so the checks below compare with the values at insertion time and not the entry with
    // itself.
    const AtlasGlyph first = atlas.Insert(Key(0), Filled(30, 30, 9));
    for (std::uint32_t i = 1; i < 8; ++i) atlas.Insert(Key(i), Filled(30, 30, 9));
    EXPECT_EQ(atlas.PageCount(), 2u);  // four 32x32 cells per 64x64 page
    const AtlasGlyph* again = atlas.Find(Key(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->page, first.page);
    EXPECT_EQ(again->rect, first.rect);
    EXPECT_EQ(atlas.Insert(Key(0), Filled(5, 5, 1)).rect, first.rect);  // existing entry kept
    EXPECT_EQ(atlas.GlyphCount(), 8u);
}

TEST(GlyphAtlas, TracksTheRegionToUpload) {
    GlyphAtlas atlas(128, 2);
    EXPECT_EQ(atlas.PageCount(), 0u);
    const std::uint64_t start = atlas.Version();
    const AtlasGlyph a = atlas.Insert(Key(1), Filled(10, 12, 1));
    const AtlasGlyph b = atlas.Insert(Key(2), Filled(20, 12, 1));
    const AtlasRect& dirty = atlas.Page(0).dirty;
    // The region may be larger than the two glyphs, so the checks ask that it covers them and not
    // that it fits tightly.
    EXPECT_LE(dirty.x, std::min(a.rect.x, b.rect.x));
    EXPECT_GE(dirty.x + dirty.width, std::max(a.rect.x + a.rect.width, b.rect.x + b.rect.width));
    EXPECT_GE(dirty.y + dirty.height, a.rect.y + a.rect.height);
    EXPECT_GT(atlas.Version(), start);

    atlas.MarkUploaded(0);
    EXPECT_TRUE(atlas.Page(0).dirty.Empty());
    const std::uint64_t uploaded = atlas.Version();
    atlas.Insert(Key(2), Filled(20, 12, 1));  // already there: nothing new to upload
    EXPECT_EQ(atlas.Version(), uploaded);
    EXPECT_TRUE(atlas.Page(0).dirty.Empty());
    // The region starts afresh after the upload: it equals the new glyph's rect, without padding
    // and without the area of the first two.
    const AtlasGlyph c = atlas.Insert(Key(3), Filled(4, 4, 1));
    EXPECT_EQ(atlas.Page(0).dirty, c.rect);
}

TEST(GlyphAtlas, InklessGlyphsTakeNoSpaceAndOversizedOnesFail) {
    GlyphAtlas atlas(32, 1);
    const AtlasGlyph& space = atlas.Insert(Key(1), Filled(0, 0, 0));
    EXPECT_TRUE(space.rect.Empty());
    EXPECT_EQ(atlas.PageCount(), 0u);
    EXPECT_THROW(atlas.Insert(Key(2), Filled(31, 10, 1)), TextError);  // 33 px with padding
    // The bitmap claims 8 x 8 = 64 pixels but holds 10. Copying by width and height would read
    // past the vector's end, so the count has to be checked first.
    GlyphBitmap lying = Filled(8, 8, 1);
    lying.pixels.resize(10);
    EXPECT_THROW(atlas.Insert(Key(3), lying), TextError);
}

TEST(GlyphAtlas, DrawsFontGlyphsOncePerSizeAndWeight) {
    const Font& font = engine::testing::InterfaceFont();
    GlyphAtlas atlas(256, 1);
    // Comparing addresses tells a reused entry from an equal new one. The reference must also
    // outlive the two glyphs added below.
    const AtlasGlyph& regular = atlas.GetGlyph(font, U'中', 32, false);
    EXPECT_EQ(&atlas.GetGlyph(font, U'中', 32, false), &regular);
    EXPECT_NE(&atlas.GetGlyph(font, U'中', 32, true), &regular);
    EXPECT_NE(&atlas.GetGlyph(font, U'中', 33, false), &regular);
    EXPECT_EQ(atlas.GlyphCount(), 3u);
    const GlyphBitmap bitmap = font.Rasterize(U'中', 32, false);
    EXPECT_EQ(regular.rect.width, bitmap.width);
    EXPECT_EQ(regular.top, bitmap.top);
}

}  // namespace
}  // namespace engine
