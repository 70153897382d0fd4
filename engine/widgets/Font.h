// One font face loaded from a file (a face index selects the face of a collection), with the
// metrics that text layout needs at a pixel size and the 8-bit coverage bitmaps that the glyph
// atlas stores. Bold is synthetic: the outline is thickened and the advance grows to match, so
// one regular face serves every weight the screens use.
//
// Sizes are pixels per em; every metric is in pixels, y up from the baseline.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct FontLineMetrics {
    float ascender = 0;    // baseline to the top of the tallest glyphs (positive)
    float descender = 0;   // baseline to the bottom of the lowest glyphs (negative)
    float lineHeight = 0;  // baseline to baseline
};

struct GlyphMetrics {
    float advance = 0;   // pen movement after the glyph
    float bearingX = 0;  // pen position to the left edge of the ink
    float bearingY = 0;  // baseline to the top edge of the ink
    float width = 0;     // ink box
    float height = 0;
};

// An 8-bit coverage bitmap, rows top to bottom; `left` and `top` place its top-left pixel
// relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    float advance = 0;
    std::vector<std::uint8_t> pixels;  // width * height
};

class Font {
public:
    // Throws TextError when the file is missing, is not a font, or has no face `faceIndex`.
    explicit Font(const std::filesystem::path& file, int faceIndex = 0);
    ~Font();
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A number unique to this font object in the process; atlas keys use it.
    [[nodiscard]] std::uint32_t Id() const;
    [[nodiscard]] const std::filesystem::path& File() const;
    [[nodiscard]] int FaceIndex() const;
    [[nodiscard]] std::string FamilyName() const;

    [[nodiscard]] FontLineMetrics LineMetrics(float pixelSize) const;
    [[nodiscard]] bool HasGlyph(char32_t codePoint) const;
    // 0 (the face's "missing glyph" box) when the face has no glyph for the code point.
    [[nodiscard]] std::uint32_t GlyphIndex(char32_t codePoint) const;
    [[nodiscard]] GlyphMetrics Metrics(char32_t codePoint, float pixelSize, bool bold) const;
    [[nodiscard]] float Advance(char32_t codePoint, float pixelSize, bool bold) const {
        return Metrics(codePoint, pixelSize, bold).advance;
    }
    [[nodiscard]] bool HasKerning() const;
    // Adjustment of the pen between two glyphs (usually negative); 0 without a kerning table.
    [[nodiscard]] float Kerning(char32_t left, char32_t right, float pixelSize) const;
    [[nodiscard]] GlyphBitmap Rasterize(char32_t codePoint, float pixelSize, bool bold) const;

    // The 26.6 fixed-point size that metrics and atlas entries are keyed by.
    [[nodiscard]] static std::int32_t FixedSize(float pixelSize);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
