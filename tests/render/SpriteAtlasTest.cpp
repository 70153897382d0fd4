// Sprite packing: images land whole and apart, their uvs address their own pixels, padding
// repeats the edge, and what cannot be packed is refused.
#include <gtest/gtest.h>

#include "engine/render/SpriteAtlas.h"

using namespace engine;

namespace {

Bitmap Solid(int w, int h, uint8_t shade) {
    Bitmap b(w, h, 4);
    for (size_t i = 0; i < b.pixels.size(); i += 4) {
        b.pixels[i] = shade;
        b.pixels[i + 1] = static_cast<uint8_t>(255 - shade);
        b.pixels[i + 2] = 7;
        b.pixels[i + 3] = 255;
    }
    return b;
}

TEST(SpriteAtlas, PacksImagesApartAndMapsTheirUvs) {
    SpriteAtlas atlas(64, 1);
    const struct {
        const char* name;
        int w, h;
        uint8_t shade;
    } images[] = {{"a", 20, 10, 10}, {"b", 30, 12, 60}, {"c", 25, 20, 110}, {"d", 8, 8, 160}};
    for (const auto& i : images) ASSERT_TRUE(atlas.Add(i.name, Solid(i.w, i.h, i.shade))) << i.name;
    for (const auto& i : images) {
        const SpriteRect* r = atlas.Find(i.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->size, Vector2Int(i.w, i.h));
        // Every pixel of the rect holds the image; the uv rect covers exactly those pixels.
        for (int y = 0; y < i.h; ++y) {
            for (int x = 0; x < i.w; ++x) {
                ASSERT_EQ(atlas.Image().At(r->pixelMin.x + x, r->pixelMin.y + y)[0], i.shade)
                    << i.name;
            }
        }
        EXPECT_FLOAT_EQ(r->uvMin.x * 64.0f, static_cast<float>(r->pixelMin.x));
        EXPECT_FLOAT_EQ((1.0f - r->uvMax.y) * 64.0f, static_cast<float>(r->pixelMin.y));
        EXPECT_FLOAT_EQ((r->uvMax.x - r->uvMin.x) * 64.0f, static_cast<float>(i.w));
        EXPECT_FLOAT_EQ((r->uvMax.y - r->uvMin.y) * 64.0f, static_cast<float>(i.h));
        // The padding repeats the edge.
        EXPECT_EQ(atlas.Image().At(r->pixelMin.x - 1, r->pixelMin.y)[0], i.shade);
    }
    EXPECT_EQ(atlas.Count(), 4u);
}

TEST(SpriteAtlas, RefusesWhatCannotBePacked) {
    SpriteAtlas atlas(32, 2);
    EXPECT_TRUE(atlas.Add("x", Solid(10, 10, 1)));
    EXPECT_FALSE(atlas.Add("x", Solid(4, 4, 1))) << "duplicate name";
    EXPECT_FALSE(atlas.Add("wide", Solid(40, 4, 1))) << "wider than the atlas";
    EXPECT_FALSE(atlas.Add("grey", Bitmap(4, 4, 1))) << "not RGBA";
    EXPECT_FALSE(atlas.Add("empty", Bitmap())) << "empty";
    EXPECT_TRUE(atlas.Add("y", Solid(14, 14, 2)));
    EXPECT_FALSE(atlas.Add("z", Solid(28, 20, 3))) << "no room left below";
    EXPECT_EQ(atlas.Find("z"), nullptr);
    EXPECT_EQ(atlas.Count(), 2u);
}

}  // namespace
