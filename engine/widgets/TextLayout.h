// Lays out one text (UTF-8, optionally with rich-text tags) in a rectangle: line breaking,
// alignment, line spacing and best-fit sizing, giving positioned glyph quads for the renderer and
// the text's preferred size for a content size fitter.
//
// Coordinates are screen pixels with the origin at the bottom left, y up. Lines break at spaces;
// Chinese and Japanese characters may also break between any two characters, except before
// closing punctuation and after opening punctuation. Korean breaks at its spaces like Latin
// scripts. A word wider than the whole line is broken between characters where it overflows.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/widgets/Font.h"
#include "engine/widgets/GlyphAtlas.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextRect {
    float x = 0;  // bottom-left corner
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const TextRect&, const TextRect&) = default;
};

struct TextLayoutSettings {
    float fontSize = 36;  // pixels per em
    Color color = Color::White();
    bool bold = false;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    TextRect rect;
    bool wrap = true;          // break lines to the rect's width (never when the width is <= 0)
    float lineSpacing = 1.0f;  // baseline distance as a multiple of the font's line height
    bool richText = true;      // false: tags are shown as written
    // Best fit: the largest whole pixel size in [minSize, maxSize] at which the text fits the
    // rect without breaking inside a word; minSize when none fits. fontSize is then ignored.
    bool autoSize = false;
    float minSize = 18;
    float maxSize = 72;
    // Pixels per canvas unit: a tag's absolute width (<mspace=48>) is in canvas units, like the
    // font size, so it scales with the canvas too.
    float unitScale = 1;
    friend bool operator==(const TextLayoutSettings&, const TextLayoutSettings&) = default;
};

struct GlyphQuad {
    Vector2 min;                           // bottom-left corner
    Vector2 max;                           // top-right corner
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // top-left and bottom-right uv (GlyphAtlas)
    int page = 0;
    Color color;
    char32_t codePoint = 0;
    int line = 0;
    std::size_t charIndex = 0;  // index of the code point in the text without tags
};

struct TextLine {
    float x = 0;                // left end of the line's first glyph advance
    float baseline = 0;         // y of the baseline
    float width = 0;            // advance width, trailing spaces excluded
    std::size_t firstChar = 0;  // code point range of the line in the text without tags
    std::size_t charCount = 0;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;  // one per visible glyph, in text order
    std::vector<TextLine> lines;   // empty for an empty text
    float fontSize = 0;            // the size used (the best fit when autoSize)
    // The text block as laid out: widest line by top of the first line to bottom of the last.
    Vector2 size{0, 0};
    // Preferred size: width of the widest line without wrapping, height of the wrapped block.
    Vector2 preferredSize{0, 0};
    bool overflows = false;        // wider or taller than the rect
    bool brokeInsideWord = false;  // a word too long for a line was split between two
};

class TextLayout {
public:
    // Without an atlas, quads carry ink boxes from the font's metrics and no uv (for measuring);
    // with one, missing glyphs are drawn into it.
    static TextLayoutResult Layout(std::string_view text, const TextLayoutSettings& settings,
                                   const Font& font, GlyphAtlas* atlas = nullptr);
};

}  // namespace engine
