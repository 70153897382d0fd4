// Font faces: opening errors, metrics, coverage, synthetic bold and rasterisation.
#include "engine/widgets/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/widgets/TextError.h"
#include "tests/support/ErrorCapture.h"
#include "tests/widgets/TestFont.h"

namespace engine {
namespace {

using engine::testing::InterfaceFont;
using engine::testing::Manifest;

// Builds a Font only for the TextError its constructor throws and returns what ErrorOf captured,
// so the tests can compare it as message text.
std::string OpenError(const std::filesystem::path& file, int face) {
    return testsupport::ErrorOf<TextError>([&] { Font font(file, face); });
}

TEST(Font, OpeningFailsWithTheFileInTheMessage) {
    const auto folder = std::filesystem::temp_directory_path() / "brisko_font_test";
    // Accepts a folder that already exists, so leftovers of an aborted run do not stop the test.
    std::filesystem::create_directories(folder);
    const auto notAFont = folder / "notes.ttf";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // Font opens the file.
    std::ofstream(notAFont) << "not a font";
    const FontFace& face = Manifest().Face("wqy_microhei");

    EXPECT_EQ(OpenError(folder / "missing.ttf", 0),
              "Font file not found: " + (folder / "missing.ttf").string());
    EXPECT_NE(OpenError(notAFont, 0).find(notAFont.string() + ": not a font file"),
              std::string::npos);
    // A real font file this time, with a face index beyond either end; the message has to repeat
    // the number asked for.
    EXPECT_NE(OpenError(face.file, 99).find("no face 99"), std::string::npos);
    EXPECT_NE(OpenError(face.file, -1).find("no face -1"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(Font, MetricsScaleWithTheSize) {
    const Font& font = InterfaceFont();
    const FontLineMetrics small = font.LineMetrics(20);
    const FontLineMetrics large = font.LineMetrics(80);
    EXPECT_GT(small.ascender, 0);
    EXPECT_LT(small.descender, 0);
    // The descender is negative, so subtracting it adds the depth below the baseline: 18 and -5
    // need a line height of at least 18 + 5 - 1 = 22.
    EXPECT_GE(small.lineHeight, small.ascender - small.descender - 1);
    // An error of one unit in the small ascender becomes 4 after the multiplication, hence the
    // tolerance.
    EXPECT_NEAR(large.ascender, 4 * small.ascender, 4);
    EXPECT_NEAR(font.Advance(U'W', 80, false), 4 * font.Advance(U'W', 20, false), 0.1);
    // Ideographs are square: one em wide.
    EXPECT_NEAR(font.Advance(U'中', 40, false), 40, 0.5);
}

TEST(Font, ReportsWhichCodePointsHaveGlyphs) {
    const Font& font = InterfaceFont();
    for (char32_t cp : {U'A', U'ñ', U'¡', U'中', U'钥', U'한', U'…'})
        EXPECT_TRUE(font.HasGlyph(cp)) << static_cast<unsigned>(cp);
    EXPECT_FALSE(font.HasGlyph(0xE000));  // private use
    // Glyph 0 is the missing-glyph slot of the font formats, so an uncovered code point maps
    // there.
    EXPECT_EQ(font.GlyphIndex(0xE000), 0u);
}

TEST(Font, SyntheticBoldIsWiderAndDarker) {
    const Font& font = InterfaceFont();
    const GlyphBitmap regular = font.Rasterize(U'H', 48, false);
    const GlyphBitmap bold = font.Rasterize(U'H', 48, true);
    EXPECT_GT(bold.advance, regular.advance);
    EXPECT_EQ(bold.advance, font.Advance(U'H', 48, true));
    EXPECT_GT(bold.width, regular.width);
    // Adds up coverage instead of counting lit pixels, so partly covered edge pixels weigh in by
    // their value.
    const auto ink = [](const GlyphBitmap& b) {
        long sum = 0;
        for (auto p : b.pixels) sum += p;
        return sum;
    };
    EXPECT_GT(ink(bold), ink(regular));
}

TEST(Font, RasterisedBitmapMatchesTheMetrics) {
    const Font& font = InterfaceFont();
    const GlyphMetrics metrics = font.Metrics(U'A', 40, false);
    const GlyphBitmap bitmap = font.Rasterize(U'A', 40, false);
    // One value per pixel with no padding between rows: a 30 by 28 bitmap must hold exactly 840.
    ASSERT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));
    EXPECT_NEAR(bitmap.width, metrics.width, 1.5);
    EXPECT_NEAR(bitmap.height, metrics.height, 1.5);
    EXPECT_NEAR(bitmap.top, metrics.bearingY, 1.5);
    EXPECT_EQ(*std::max_element(bitmap.pixels.begin(), bitmap.pixels.end()), 255);
    // A space has an advance and no ink.
    const GlyphBitmap space = font.Rasterize(U' ', 40, false);
    EXPECT_EQ(space.width * space.height, 0);
    EXPECT_GT(space.advance, 0);
}

}  // namespace
}  // namespace engine
