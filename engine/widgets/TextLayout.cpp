// Line breaking, alignment and best fit for one text.
#include "engine/widgets/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Utf8.h"
#include "engine/widgets/RichText.h"

namespace engine {

namespace {

constexpr float kEpsilon = 0.01f;
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// One code point of the text without tags. Its index in the item vector is what line ranges,
// firstChar and charIndex count in. Measure rewrites advance and kern for each size tried.
struct Item {
    char32_t cp = 0;
    // Points into the run vector held by Layout, which must stay alive and unchanged while items
    // are in use.
    const RichTextStyle* style = nullptr;
    float advance = 0;
    float kern = 0;  // pen adjustment before this item when it follows another on a line
};

struct LineRange {
    std::size_t begin = 0;
    std::size_t end = 0;  // exclusive; trailing spaces included, the newline not
};

// brokeInsideWord is set only when a line had no earlier place to break; Fits uses it to reject a
// size.
struct Broken {
    std::vector<LineRange> lines;
    bool brokeInsideWord = false;
};

// Spaces that end a word: a line may break after them and they hang past the line's end.
bool IsBreakingSpace(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0x200B || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x205F;
}

// Characters that take no quad (spaces, controls, zero-width marks).
bool IsInvisible(char32_t cp) {
    // The no-break spaces 0xA0 and 0x202F are listed here but not in IsBreakingSpace: they draw
    // nothing, yet hold their neighbours together and count in a line's width even at its end.
    return IsBreakingSpace(cp) || cp < 0x20 || cp == 0x7F || cp == 0xA0 || cp == 0xAD ||
           cp == 0x200C || cp == 0x200D || cp == 0x202F || cp == 0xFEFF;
}

// Chinese and Japanese text has no spaces between words; a line may break between any two of
// these characters.
bool IsCjkBreakable(char32_t cp) {
    // Hangul syllables lie outside these ranges, which is what limits Korean to breaking at
    // spaces.
    return (cp >= 0x2E80 && cp <= 0x2FFF) || (cp >= 0x3000 && cp <= 0x312F) ||
           (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Punctuation that must not begin a line.
bool IsClosingPunctuation(char32_t cp) {
    static constexpr char32_t kClosing[] = {
        ')',    ']',    '}',    ',',    '.',    '!',    '?',    ':',    ';',    '%',    '\'',
        '"',    0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF01, 0xFF1F, 0xFF09, 0xFF3D,
        0xFF5D, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x301B, 0x2019,
        0x201D, 0x2026, 0x2025, 0x30FB, 0x30FC, 0x3005, 0x301C, 0xFF5E, 0xFF05, 0x3041, 0x3043,
        0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x30A1, 0x30A3, 0x30A5,
        0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6};
    return std::find(std::begin(kClosing), std::end(kClosing), cp) != std::end(kClosing);
}

// Punctuation that must not end a line.
bool IsOpeningPunctuation(char32_t cp) {
    static constexpr char32_t kOpening[] = {'(',    '[',    '{',    0xFF08, 0xFF3B, 0xFF5B, 0x3008,
                                            0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0x3018,
                                            0x301A, 0x2018, 0x201C, 0xFF04, 0xFFE5};
    return std::find(std::begin(kOpening), std::end(kOpening), cp) != std::end(kOpening);
}

// Whether a line may start at items[i] (i > 0).
bool CanBreakBefore(const std::vector<Item>& items, std::size_t i) {
    // The order of the tests matters. Refusing a break before a space keeps a whole run of spaces
    // on the line it ends; after a space any other character may start a line, even closing
    // punctuation. Without a space, one CJK neighbour is enough, and only then do the punctuation
    // lists apply.
    const char32_t before = items[i - 1].cp;
    const char32_t cp = items[i].cp;
    if (IsBreakingSpace(cp)) return false;
    if (IsBreakingSpace(before)) return true;
    if (!IsCjkBreakable(before) && !IsCjkBreakable(cp)) return false;
    return !IsClosingPunctuation(cp) && !IsOpeningPunctuation(before);
}

// Sets the advance and kern of all items for one pixel size, and has to run before BreakLines or
// LineWidth reads them.
void Measure(std::vector<Item>& items, const Font& font, float size, float unitScale) {
    const bool kerning = font.HasKerning();
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        const RichTextStyle& style = *item.style;
        item.kern = 0;
        // Tested before the control characters, since a tab is also below 0x20 and would otherwise
        // get no width.
        if (item.cp == '\t') {
            item.advance = 4 * font.Advance(' ', size, style.bold);
        } else if (item.cp < 0x20 || item.cp == 0x200B || item.cp == 0xFEFF || item.cp == 0xAD ||
                   item.cp == 0x200C || item.cp == 0x200D) {
            item.advance = 0;
        } else if (style.monospace > 0) {
            // An em width follows the size being tried, an absolute one does not: 0.5 em at size
            // 40 gives 20 pixels, while 48 units at a unitScale of 0.5 give 24 at any size.
            item.advance =
                style.monospaceInEm ? style.monospace * size : style.monospace * unitScale;
        } else {
            item.advance = font.Advance(item.cp, size, style.bold);
            // Kerning applies only between two proportional characters; next to a fixed-width cell
            // it would shift the grid.
            if (kerning && i > 0 && items[i - 1].style->monospace <= 0)
                item.kern = font.Kerning(items[i - 1].cp, item.cp, size);
        }
    }
}

// Fills lines greedily, remembering the latest allowed break. With advances of 10 and a maxWidth
// of 30, "ab cd" overflows at c and breaks before it, giving the ranges 0 to 3 and 3 to 5; "abcd"
// has no allowed break and splits before d. An infinite maxWidth leaves only the newlines as
// breaks, and no items give no lines.
Broken BreakLines(const std::vector<Item>& items, float maxWidth) {
    Broken out;
    std::size_t begin = 0;
    std::size_t lastBreak = kNone;
    float pen = 0;
    for (std::size_t i = 0; i <= items.size(); ++i) {
        if (i == items.size()) {
            // A text that ends with a newline ends with an empty line.
            if (!items.empty()) out.lines.push_back({begin, items.size()});
            break;
        }
        const Item& item = items[i];
        if (item.cp == '\n') {
            out.lines.push_back({begin, i});
            begin = i + 1;
            pen = 0;
            lastBreak = kNone;
            continue;
        }
        // Recorded before the overflow test, so the item that overflows can itself start the next
        // line without counting as a split word.
        if (i > begin && CanBreakBefore(items, i)) lastBreak = i;
        const float step = (i > begin ? item.kern : 0) + item.advance;
        // Requiring i > begin puts at least one item on each line, even one wider than maxWidth,
        // so the loop always advances. Spaces are exempt because they may hang past the end.
        if (i > begin && !IsBreakingSpace(item.cp) && pen + step > maxWidth + kEpsilon) {
            if (lastBreak != kNone && lastBreak > begin) {
                out.lines.push_back({begin, lastBreak});
                begin = lastBreak;
            } else {
                out.lines.push_back({begin, i});
                begin = i;
                out.brokeInsideWord = true;
            }
            // Measure again what moved to the new line, then look at item i once more.
            pen = 0;
            lastBreak = kNone;
            // The kern of the first moved item drops out here, as nothing precedes it on the new
            // line.
            for (std::size_t j = begin; j < i; ++j) {
                if (j > begin && CanBreakBefore(items, j)) lastBreak = j;
                pen += (j > begin ? items[j].kern : 0) + items[j].advance;
            }
            // Cancels the loop's increment. i is greater than the old begin here, so it cannot
            // wrap below zero.
            --i;
            continue;
        }
        pen += step;
    }
    return out;
}

// Trailing spaces are left out so that they do not shift centred or right-aligned lines; leading
// spaces count. A line of spaces alone has width 0.
float LineWidth(const std::vector<Item>& items, const LineRange& line) {
    std::size_t end = line.end;
    while (end > line.begin && IsBreakingSpace(items[end - 1].cp)) --end;
    float width = 0;
    for (std::size_t j = line.begin; j < end; ++j)
        width += (j > line.begin ? items[j].kern : 0) + items[j].advance;
    return width;
}

// The outcome of laying out the items at one size; widths runs parallel to broken.lines.
struct Pass {
    Broken broken;
    std::vector<float> widths;
    float widest = 0;
    float blockHeight = 0;
    FontLineMetrics metrics;
    float lineAdvance = 0;
};

// Measures and breaks the items at one size. The advances stay in items afterwards, so they belong
// to whichever pass ran last.
Pass RunPass(std::vector<Item>& items, const TextLayoutSettings& settings, const Font& font,
             float size) {
    Pass pass;
    Measure(items, font, size, settings.unitScale);
    const bool wrap = settings.wrap && settings.rect.width > 0;
    pass.broken =
        BreakLines(items, wrap ? settings.rect.width : std::numeric_limits<float>::infinity());
    for (const LineRange& line : pass.broken.lines) {
        pass.widths.push_back(LineWidth(items, line));
        pass.widest = std::max(pass.widest, pass.widths.back());
    }
    pass.metrics = font.LineMetrics(size);
    pass.lineAdvance = pass.metrics.lineHeight * settings.lineSpacing;
    const std::size_t n = pass.broken.lines.size();
    // Line spacing acts only between baselines. With an ascender of 30, a descender of -10 and a
    // lineAdvance of 48, three lines take 40 + 96 = 136 pixels.
    if (n > 0)
        pass.blockHeight = pass.metrics.ascender - pass.metrics.descender +
                           static_cast<float>(n - 1) * pass.lineAdvance;
    return pass;
}

bool Fits(const Pass& pass, const TextLayoutSettings& settings) {
    if (pass.broken.brokeInsideWord) return false;
    if (pass.blockHeight > settings.rect.height + kEpsilon) return false;
    // Still needed after the split-word test: a single character wider than the rect, or a long
    // line with wrapping off, sets no brokeInsideWord.
    return pass.widest <= settings.rect.width + kEpsilon;
}

}  // namespace

// Turns the text into items, settles the size, runs a final pass at that size, then places each
// line and its glyphs from the pass's ranges and widths.
TextLayoutResult TextLayout::Layout(std::string_view text, const TextLayoutSettings& settings,
                                    const Font& font, GlyphAtlas* atlas) {
    RichTextStyle base;
    base.color = settings.color;
    base.bold = settings.bold;
    std::vector<RichTextRun> runs;
    if (settings.richText) {
        runs = RichText::Parse(text, base);
    } else if (!text.empty()) {
        runs.push_back({std::string(text), base});
    }

    std::vector<Item> items;
    for (const RichTextRun& run : runs) {
        std::size_t pos = 0;
        while (pos < run.text.size()) {
            const char32_t cp = DecodeUtf8At(run.text, pos);
            items.push_back({cp, &run.style, 0, 0});
        }
    }

    float size = settings.fontSize;
    Pass pass;
    if (settings.autoSize) {
        // Bounds are rounded inwards, so 18.2 to 72.9 becomes 19 to 72. lo is at least 1 and hi at
        // least lo, even if maxSize is below minSize.
        const int lo = std::max(1, static_cast<int>(std::ceil(settings.minSize)));
        const int hi = std::max(lo, static_cast<int>(std::floor(settings.maxSize)));
        int best = lo;
        if (Fits(RunPass(items, settings, font, static_cast<float>(hi)), settings)) {
            best = hi;
        } else {
            // Largest fitting size in [lo, hi): fitting is monotonic in the size.
            int low = lo, high = hi - 1;
            // With bounds 18 and 72 and a largest fit of 40, the sizes tried after 72 are 44, 30,
            // 37, 40, 42 and 41. best keeps the last that fitted, or lo if none did.
            while (low <= high) {
                const int mid = low + (high - low) / 2;
                if (Fits(RunPass(items, settings, font, static_cast<float>(mid)), settings)) {
                    best = mid;
                    low = mid + 1;
                } else {
                    high = mid - 1;
                }
            }
        }
        size = static_cast<float>(best);
    }
    // Needed after the search too: the last size tried may not be the best one, and the code below
    // reads the advances in items.
    pass = RunPass(items, settings, font, size);

    TextLayoutResult result;
    result.fontSize = size;
    result.brokeInsideWord = pass.broken.brokeInsideWord;
    result.size = {pass.widest, pass.blockHeight};
    float unwrappedWidest = pass.widest;
    // Breaks again at newlines only, so the preferred width is not limited by the current wrap
    // width.
    if (settings.wrap && settings.rect.width > 0) {
        unwrappedWidest = 0;
        for (const LineRange& line :
             BreakLines(items, std::numeric_limits<float>::infinity()).lines)
            unwrappedWidest = std::max(unwrappedWidest, LineWidth(items, line));
    }
    result.preferredSize = {unwrappedWidest, pass.blockHeight};
    const TextRect& rect = settings.rect;
    // A width or height of zero or less counts as no limit here, whereas Fits compares with it as
    // it stands.
    result.overflows = (rect.width > 0 && pass.widest > rect.width + kEpsilon) ||
                       (rect.height > 0 && pass.blockHeight > rect.height + kEpsilon);

    // y points up, so the block hangs down from blockTop. For Middle, a rect at y 100 with height
    // 60 and a block of 40 give 150, leaving 10 pixels above and below.
    float blockTop = rect.y + rect.height;
    if (settings.vertical == VerticalAlignment::Middle)
        blockTop = rect.y + (rect.height + pass.blockHeight) / 2;
    else if (settings.vertical == VerticalAlignment::Bottom)
        blockTop = rect.y + pass.blockHeight;

    for (std::size_t k = 0; k < pass.broken.lines.size(); ++k) {
        const LineRange& range = pass.broken.lines[k];
        TextLine line;
        line.width = pass.widths[k];
        line.baseline =
            std::round(blockTop - pass.metrics.ascender - static_cast<float>(k) * pass.lineAdvance);
        line.x = rect.x;
        if (settings.horizontal == HorizontalAlignment::Center)
            line.x = rect.x + (rect.width - line.width) / 2;
        else if (settings.horizontal == HorizontalAlignment::Right)
            line.x = rect.x + rect.width - line.width;
        line.firstChar = range.begin;
        line.charCount = range.end - range.begin;

        // The pen stays fractional and only the drawn position is rounded, which keeps spacing
        // errors from accumulating along the line.
        float pen = line.x;
        for (std::size_t j = range.begin; j < range.end; ++j) {
            const Item& item = items[j];
            if (j > range.begin) pen += item.kern;
            if (!IsInvisible(item.cp)) {
                const bool bold = item.style->bold;
                float offset = 0;
                // Centres the glyph in its fixed cell: a cell of 48 and a natural advance of 30
                // give an offset of 9. A glyph wider than the cell gets a negative offset and
                // spills over both sides.
                if (item.style->monospace > 0)
                    offset = (item.advance - font.Advance(item.cp, size, bold)) / 2;
                GlyphQuad quad;
                float left, top, width, height;
                if (atlas) {
                    const AtlasGlyph& glyph = atlas->GetGlyph(font, item.cp, size, bold);
                    left = static_cast<float>(glyph.left);
                    top = static_cast<float>(glyph.top);
                    width = static_cast<float>(glyph.rect.width);
                    height = static_cast<float>(glyph.rect.height);
                    quad.u0 = glyph.u0;
                    quad.v0 = glyph.v0;
                    quad.u1 = glyph.u1;
                    quad.v1 = glyph.v1;
                    quad.page = glyph.page;
                } else {
                    const GlyphMetrics m = font.Metrics(item.cp, size, bold);
                    left = m.bearingX;
                    top = m.bearingY;
                    width = m.width;
                    height = m.height;
                }
                if (width > 0 && height > 0) {
                    // Whole pixels horizontally too, so bitmaps are drawn texel for pixel.
                    const float x0 = std::round(pen + offset + left);
                    // top is the height of the glyph's upper edge above the baseline: a top of 20
                    // and a height of 26 reach 6 pixels below it.
                    quad.min = {x0, line.baseline + top - height};
                    quad.max = {x0 + width, line.baseline + top};
                    quad.color = item.style->color;
                    quad.codePoint = item.cp;
                    quad.line = static_cast<int>(k);
                    quad.charIndex = j;
                    result.quads.push_back(quad);
                }
            }
            // Invisible characters and empty glyphs reach this too, so they take up room without a
            // quad.
            pen += item.advance;
        }
        result.lines.push_back(line);
    }
    return result;
}

}  // namespace engine
