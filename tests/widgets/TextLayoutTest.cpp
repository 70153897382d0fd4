// Text layout: alignment, line breaking (spaces, CJK, overlong words), preferred size,
// monospace, colours and best fit.
#include "engine/widgets/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/RichTextTags.h"
#include "engine/core/Utf8.h"
#include "tests/widgets/TestFont.h"

namespace engine {
namespace {

using engine::testing::InterfaceFont;

// Checks how TextLayout breaks, places and sizes text and which glyph quads it emits, using a real
// font. Expected widths are mostly measured by laying out a text with wrapping off, so they follow
// the font and are not fixed numbers. Most tests build their settings with the helper here, adjust
// a few fields, run one layout and inspect the returned lines and quads. The y axis points up, so
// the first line has the highest baseline.
TextLayoutSettings Settings(float width, float height = 1000, float size = 40) {
    TextLayoutSettings s;
    s.fontSize = size;
    s.rect = {0, 0, width, height};
    return s;
}

// The text of each line (tags removed), trailing spaces dropped.
std::vector<std::string> Lines(std::string_view text, const TextLayoutResult& result) {
    // Line ranges count code points of the text without its tags, so the tags are stripped and the
    // rest decoded before any range is cut out.
    const std::u32string chars = DecodeUtf8(StripRichTextTags(text));
    std::vector<std::string> out;
    for (const TextLine& line : result.lines) {
        // A carriage return at the end goes along with the spaces, so CRLF text compares equal to
        // its plain lines.
        std::u32string part = chars.substr(line.firstChar, line.charCount);
        while (!part.empty() && (part.back() == U' ' || part.back() == U'\r')) part.pop_back();
        out.push_back(EncodeUtf8(part));
    }
    return out;
}

float Width(std::string_view text, float size = 40) {
    // The rect is empty, which does not matter with wrapping off: the text stays on one line and
    // size.x is its natural width.
    TextLayoutSettings s = Settings(0, 0, size);
    s.wrap = false;
    return TextLayout::Layout(text, s, InterfaceFont()).size.x;
}

TEST(TextLayout, AlignsTheBlockInItsRect) {
    const Font& font = InterfaceFont();
    const FontLineMetrics m = font.LineMetrics(40);
    // The descender is negative, measured down from the baseline, so subtracting it adds the part
    // below the line.
    const float block = m.ascender - m.descender;
    const TextRect rect{100, 200, 400, 300};
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        float lineLeftMinusRectLeft;  // with w = the line's width
        float firstBaseline;
    };
    const float w = Width("Hi");
    // The rect spans y 200 to 500. For Middle, a block 50 high would have its top at 200 + (300 +
    // 50) / 2 = 375 and its bottom at 325, centred on 350; the baseline lies one ascender below
    // the top.
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0, 500 - m.ascender},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, (400 - w) / 2,
         200 + (300 + block) / 2 - m.ascender},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 400 - w, 200 - m.descender},
    };
    for (const Case& c : cases) {
        TextLayoutSettings s = Settings(rect.width, rect.height);
        s.rect = rect;
        s.horizontal = c.h;
        s.vertical = c.v;
        const TextLayoutResult r = TextLayout::Layout("Hi", s, font);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_NEAR(r.lines[0].x - rect.x, c.lineLeftMinusRectLeft, 0.01);
        EXPECT_NEAR(r.lines[0].baseline, c.firstBaseline, 0.5);
        ASSERT_EQ(r.quads.size(), 2u);
        for (const GlyphQuad& q : r.quads) {
            // The slack of one unit at the sides leaves room for a glyph whose bitmap reaches
            // slightly past its advance.
            EXPECT_GE(q.min.x, rect.x - 1);
            EXPECT_LE(q.max.x, rect.x + rect.width + 1);
            EXPECT_GE(q.min.y, rect.y);
            EXPECT_LE(q.max.y, rect.y + rect.height);
        }
    }
}

TEST(TextLayout, LineSpacingScalesTheBaselineDistance) {
    const FontLineMetrics m = InterfaceFont().LineMetrics(40);
    TextLayoutSettings s = Settings(1000);
    s.lineSpacing = 1.5f;
    const TextLayoutResult r = TextLayout::Layout("a\nb", s, InterfaceFont());
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_NEAR(r.lines[0].baseline - r.lines[1].baseline, 1.5f * m.lineHeight, 1);
    // Spacing scales the step between lines only: two lines take one ascender-to-descender span
    // plus one scaled step, with nothing added above or below.
    EXPECT_NEAR(r.size.y, m.ascender - m.descender + 1.5f * m.lineHeight, 0.01);
}

TEST(TextLayout, BreaksLines) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        std::vector<std::string> expected;
    };
    const float oneTwo = Width("one two");
    const float ideograph = InterfaceFont().Advance(U'中', 40, false);
    // Three ideographs and a bit fit three but not four, so eight characters split 3, 3, 2. In the
    // two-wide case 你好 would fit, but the comma would then open the next line, so 好 moves down
    // with it. An opening bracket likewise moves down to join what it opens. A final newline
    // yields an empty last line. The mixed case has half an ideograph to spare, so it must break
    // between Latin and ideograph without a space.
    const Case cases[] = {
        {"fits", "one two three", 10000, {"one two three"}},
        {"at spaces", "one two three", oneTwo + 1, {"one two", "three"}},
        {"spaces hang past the edge", "one two   three", oneTwo + 1, {"one two", "three"}},
        {"explicit newlines and CRLF", "a\r\nb\n", 10000, {"a", "b", ""}},
        {"ideographs anywhere",
         "我们一起玩游戏吧",
         3 * ideograph + 1,
         {"我们一", "起玩游", "戏吧"}},
        {"no line starts with closing punctuation",
         "你好，世界",
         2 * ideograph + 1,
         {"你", "好，", "世界"}},
        {"no line ends with opening punctuation",
         "他说「好」",
         3 * ideograph + 1,
         {"他说", "「好」"}},
        {"Korean breaks at spaces",
         "안녕하세요 반갑습니다",
         7 * ideograph,
         {"안녕하세요", "반갑습니다"}},
        {"mixed Latin and ideographs",
         "Level 5关卡",
         Width("Level 5") + ideograph / 2,
         {"Level 5", "关卡"}},
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = TextLayout::Layout(c.text, Settings(c.width), InterfaceFont());
        EXPECT_EQ(Lines(c.text, r), c.expected) << c.name;
        // Hanging spaces must not count in the width: "one two" with its three trailing spaces
        // would exceed the limit.
        for (const TextLine& line : r.lines) EXPECT_LE(line.width, c.width + 0.01) << c.name;
    }
}

TEST(TextLayout, BreaksAWordWiderThanTheLineWhereItOverflows) {
    const float width = 100;
    const std::string word = "Notificaciones";
    const TextLayoutResult r = TextLayout::Layout(word, Settings(width), InterfaceFont());
    ASSERT_GT(r.lines.size(), 1u);
    std::string joined;
    for (const std::string& line : Lines(word, r)) joined += line;
    // The pieces must join back into the word, so a forced break neither inserts a hyphen nor
    // loses a character.
    EXPECT_EQ(joined, word);
    for (const TextLine& line : r.lines) EXPECT_LE(line.width, width + 0.01);
    // At a fixed size a broken word alone is not an overflow; the rect is high enough for the
    // lines.
    EXPECT_FALSE(r.overflows);
}

TEST(TextLayout, ReportsPreferredSize) {
    const Font& font = InterfaceFont();
    const FontLineMetrics m = font.LineMetrics(40);
    const float full = Width("one two three");
    const TextLayoutResult wrapped =
        TextLayout::Layout("one two three", Settings(Width("one two") + 1), font);
    EXPECT_NEAR(wrapped.preferredSize.x, full, 0.01);  // what a width fitter would ask for
    // The preferred width ignores wrapping, but the preferred height counts the two lines made at
    // the current width: one block plus one line step.
    EXPECT_NEAR(wrapped.preferredSize.y, m.ascender - m.descender + m.lineHeight, 0.01);
    EXPECT_NEAR(wrapped.size.x, Width("one two"), 0.01);

    const TextLayoutResult empty = TextLayout::Layout("", Settings(100), font);
    // Empty text, or text of tags alone, gives no line at all, unlike a final newline, which adds
    // an empty one.
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(empty.preferredSize, Vector2(0, 0));
    EXPECT_TRUE(TextLayout::Layout("<color=red></color>", Settings(100), font).lines.empty());
}

TEST(TextLayout, MonospaceGivesEveryCharacterTheSameAdvance) {
    struct Case {
        const char* text;
        float advance;
    };
    // An em width follows the font size: 0.5 of 40 is 20 per character, so the five characters of
    // 07:50 take 100. The plain 48 gives 240.
    const Case cases[] = {{"<mspace=48>07:50</mspace>", 48}, {"<mspace=0.5em>07:50</mspace>", 20}};
    for (const Case& c : cases) {
        const TextLayoutResult r = TextLayout::Layout(c.text, Settings(1000), InterfaceFont());
        EXPECT_NEAR(r.lines.at(0).width, 5 * c.advance, 0.01) << c.text;
        ASSERT_EQ(r.quads.size(), 5u);
        // Glyphs sit centred in their cells: cell centres are one advance apart.
        const auto center = [](const GlyphQuad& q) { return (q.min.x + q.max.x) / 2; };
        EXPECT_NEAR(center(r.quads[1]) - center(r.quads[0]), c.advance, 1.5) << c.text;
        EXPECT_NEAR(center(r.quads[0]), c.advance / 2, 1.5) << c.text;
    }
}

// On a canvas drawn at half size an absolute width halves like the font size, so "27:70" keeps
// to one line in the rect it was made for; a width in em follows the font size already.
TEST(TextLayout, AnAbsoluteMonospaceWidthScalesWithTheCanvas) {
    TextLayoutSettings s = Settings(190);  // a 380-unit rect on a half-size canvas
    s.fontSize = 36;
    // The cell shrinks to 48 * 0.5 = 24, so five take 120 and fit in 190. Left unscaled they would
    // need 240 and wrap.
    s.unitScale = 0.5f;
    const TextLayoutResult r = TextLayout::Layout("<mspace=48>27:70</mspace>", s, InterfaceFont());
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NEAR(r.lines[0].width, 5 * 24, 0.01);
    // A scale of 2 must not touch the em width: 0.5 of 36 stays 18 per cell.
    s.unitScale = 2;
    EXPECT_NEAR(
        TextLayout::Layout("<mspace=0.5em>07:50</mspace>", s, InterfaceFont()).lines.at(0).width,
        5 * 18, 0.01);
}

TEST(TextLayout, QuadsCarryColourAndTheCharacterTheyDraw) {
    TextLayoutSettings s = Settings(1000);
    s.color = {0.5f, 0.5f, 0.5f, 1};
    const TextLayoutResult r =
        TextLayout::Layout("a <color=#FF0000>b</color>c", s, InterfaceFont());
    ASSERT_EQ(r.quads.size(), 3u);  // the space has no quad
    EXPECT_EQ(r.quads[0].codePoint, U'a');
    EXPECT_EQ(r.quads[0].color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(r.quads[1].codePoint, U'b');
    // Indices skip the tags but count the space: the plain text is "a bc", so b is character 2
    // although it is the second quad.
    EXPECT_EQ(r.quads[1].charIndex, 2u);
    EXPECT_EQ(r.quads[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(r.quads[2].color, (Color{0.5f, 0.5f, 0.5f, 1}));

    s.richText = false;
    // With rich text off the tags are drawn as ordinary characters: 3 + 1 + 4 = 8.
    EXPECT_EQ(TextLayout::Layout("<b>x</b>", s, InterfaceFont()).quads.size(), 8u);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    const Font& font = InterfaceFont();
    const std::string text = "Watch a video to get this skin for free";
    TextLayoutSettings s = Settings(400, 130);
    s.autoSize = true;
    s.minSize = 10;
    s.maxSize = 90;
    const TextLayoutResult fit = TextLayout::Layout(text, s, font);
    // Landing strictly between the limits shows that the rect decided the size, not minSize or
    // maxSize.
    EXPECT_GT(fit.fontSize, 10);
    EXPECT_LT(fit.fontSize, 90);
    EXPECT_FALSE(fit.overflows);
    TextLayoutSettings bigger = s;
    bigger.autoSize = false;
    // One unit more must overflow, which shows that the search did not stop a whole unit or more
    // too early.
    bigger.fontSize = fit.fontSize + 1;
    EXPECT_TRUE(TextLayout::Layout(text, bigger, font).overflows);

    s.rect = {0, 0, 1000, 1000};
    EXPECT_EQ(TextLayout::Layout("OK", s, font).fontSize, 90);
    // A word that cannot fit whole at any size would be broken: it gets the smallest size.
    s.rect = {0, 0, 60, 1000};
    EXPECT_EQ(TextLayout::Layout("Notificaciones", s, font).fontSize, 10);
    // Too low even for one line at the smallest size: the size stops at minSize and the overflow
    // is reported.
    s.rect = {0, 0, 400, 5};
    const TextLayoutResult none = TextLayout::Layout(text, s, font);
    EXPECT_EQ(none.fontSize, 10);
    EXPECT_TRUE(none.overflows);
}

// Text from players and content may hold anything: bad UTF-8, controls, broken tags. Layout must
// keep every line and quad inside the text and every line inside a wrapping width.
TEST(TextLayout, ArbitraryTextStaysInsideItsCharacterRange) {
    // Joining these at random gives unclosed tags, closing tags without an opening one, and stray
    // "<" characters; \xFF is never valid in UTF-8.
    const char* pieces[] = {"word",
                            " ",
                            "\n",
                            "\t",
                            "\r",
                            "\xE4\xB8\xAD",
                            "\xEC\x95\x88",
                            "\xFF",
                            "\xE3\x80\x82",
                            "<b>",
                            "</color>",
                            "<color=red>",
                            "<mspace=1em>",
                            "<",
                            "\xEF\xBC\x88",
                            "\xE2\x80\x8B",
                            "Notificaciones"};
    // The fixed seed makes a failing text reproducible. Raw generator output is specified by the
    // standard, while the library's distributions may differ between implementations.
    std::mt19937 rng(99);
    for (int n = 0; n < 500; ++n) {
        std::string text;
        const int length = static_cast<int>(rng() % 16);
        for (int i = 0; i < length; ++i) text += pieces[rng() % std::size(pieces)];
        TextLayoutSettings s = Settings(static_cast<float>(30 + rng() % 300), 200, 24);
        // The cast relies on the alignments being numbered 0 to 2.
        s.horizontal = static_cast<HorizontalAlignment>(rng() % 3);
        s.autoSize = rng() % 2 == 0;
        const TextLayoutResult r = TextLayout::Layout(text, s, InterfaceFont());
        const std::size_t count = DecodeUtf8(StripRichTextTags(text)).size();
        // End of the previous line's range. Ranges may leave gaps, for characters that belong to
        // no line, but must not overlap or run backwards.
        std::size_t next = 0;
        for (const TextLine& line : r.lines) {
            ASSERT_GE(line.firstChar, next) << text;
            ASSERT_LE(line.firstChar + line.charCount, count) << text;
            next = line.firstChar + line.charCount;
            // Only a line of one character may be wider than the rect.
            if (line.width > s.rect.width + 0.01f) {
                ASSERT_LE(line.charCount, 2u) << text;
            }
        }
        for (const GlyphQuad& q : r.quads) {
            ASSERT_LT(q.charIndex, count) << text;
            // A negative line index would turn into a huge value in the cast and fail here too.
            ASSERT_LT(static_cast<std::size_t>(q.line), r.lines.size()) << text;
        }
    }
}

TEST(TextLayout, QuadsUseTheAtlasEntries) {
    GlyphAtlas atlas(512, 1);
    const TextLayoutResult r =
        TextLayout::Layout("<b>中</b>文", Settings(1000), InterfaceFont(), &atlas);
    ASSERT_EQ(r.quads.size(), 2u);
    // Counted before the GetGlyph call below, so that call cannot affect the number.
    EXPECT_EQ(atlas.GlyphCount(), 2u);
    // Asks with the same font, character, size and bold flag as the layout, to compare the quad
    // with that same atlas entry.
    const AtlasGlyph& bold = atlas.GetGlyph(InterfaceFont(), U'中', 40, true);
    EXPECT_EQ(r.quads[0].u0, bold.u0);
    EXPECT_EQ(r.quads[0].v1, bold.v1);
    // Exact equality: the quad is as large as the glyph's atlas rectangle, one texel per unit,
    // without scaling.
    EXPECT_EQ(r.quads[0].max.x - r.quads[0].min.x, bold.rect.width);
    EXPECT_EQ(r.quads[0].max.y - r.quads[0].min.y, bold.rect.height);
    // The glyph's top is measured upward from the baseline, so the quad hangs down from baseline +
    // top by the height of its rectangle.
    EXPECT_EQ(r.quads[0].max.y, r.lines[0].baseline + bold.top);
}

}  // namespace
}  // namespace engine
