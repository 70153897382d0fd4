// Rich-text tags: parsing into styled runs, stripping, and terminal colours for the log.
#include "engine/widgets/RichText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "engine/core/RichTextTags.h"

namespace engine {
namespace {

// One line per run: text@RRGGBBAA, then +b for bold and +mN / +mNem for monospace.
std::string Describe(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const RichTextRun& run : runs) {
        // The separator goes between runs, not after the last one, so an empty list gives an empty
        // string and the case with no input expects "".
        if (!out.empty()) out += " / ";
        char color[16];
        // Rounds to the nearest step instead of truncating. An alpha of 0.5 becomes 127.5, which
        // lround takes away from zero to 128 and prints as 80.
        const auto channel = [](float v) { return static_cast<int>(std::lround(v * 255)); };
        std::snprintf(color, sizeof color, "%02X%02X%02X%02X", channel(run.style.color.r),
                      channel(run.style.color.g), channel(run.style.color.b),
                      channel(run.style.color.a));
        // The text goes in untouched, so a run that starts with a space shows two spaces after the
        // separator, as in "Hi@FF0000FF /  there@FFFFFFFF".
        out += run.text + "@" + color;
        if (run.style.bold) out += "+b";
        // Zero spacing adds nothing, so an expected string without "+m" also checks that no fixed
        // advance was set.
        if (run.style.monospace > 0) {
            char mono[32];
            // %g drops trailing zeros: 48 prints as "48" and 0.6 as "0.6", with "em" added when
            // the spacing is relative to the font size.
            std::snprintf(mono, sizeof mono, "+m%g%s", run.style.monospace,
                          run.style.monospaceInEm ? "em" : "");
            out += mono;
        }
    }
    return out;
}

TEST(RichText, ParsesTagsAndShowsBrokenOnesAsText) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // Open tags nest: closing blue inside red returns to red, and closing 1em returns to 40. Run
    // boundaries count as well: the inner </b> in "<b><b>x</b>y</b>z" changes no style, so "xy"
    // must stay one run. A closing tag with nothing open disappears without effect, while an
    // unknown name or bad value leaves the whole tag in the text. In "<<b>x" the first "<" is
    // plain text and the search for a tag begins again at the second.
    const Case cases[] = {
        {"", ""},
        {"Hello", "Hello@FFFFFFFF"},
        {"<color=red>Hi</color> there", "Hi@FF0000FF /  there@FFFFFFFF"},
        {"<Color=green>ok</COLOR>", "ok@00FF00FF"},
        {"<COLOR=Teal>t", "t@008080FF"},
        {"<color=\"yellow\">q</color>", "q@FFFF00FF"},
        {"<color=#102030>x", "x@102030FF"},
        {"<color=#a0B0c040>x", "x@A0B0C040"},
        {"<color=red>a<color=blue>b</color>c</color>d",
         "a@FF0000FF / b@0000FFFF / c@FF0000FF / d@FFFFFFFF"},
        {"<b>bold</b> not", "bold@FFFFFFFF+b /  not@FFFFFFFF"},
        {"<b><b>x</b>y</b>z", "xy@FFFFFFFF+b / z@FFFFFFFF"},
        {"<mspace=0.6em>12</mspace>3", "12@FFFFFFFF+m0.6em / 3@FFFFFFFF"},
        {"<mspace=48>07:50</mspace>", "07:50@FFFFFFFF+m48"},
        {"<mspace=40px>a<mspace=1em>b</mspace>c</mspace>",
         "a@FFFFFFFF+m40 / b@FFFFFFFF+m1em / c@FFFFFFFF+m40"},
        {"<color=red>x</b></mspace></color></color>y", "x@FF0000FF / y@FFFFFFFF"},
        // Not tags: shown as written.
        {"<color=nope>x", "<color=nope>x@FFFFFFFF"},
        {"<color=#12345>x", "<color=#12345>x@FFFFFFFF"},
        {"<color=#GG0000>x", "<color=#GG0000>x@FFFFFFFF"},
        {"<color>x", "<color>x@FFFFFFFF"},
        {"<colour=red>x", "<colour=red>x@FFFFFFFF"},
        {"<b >x", "<b >x@FFFFFFFF"},
        {"<b=1>x", "<b=1>x@FFFFFFFF"},
        {"a < b > c", "a < b > c@FFFFFFFF"},
        {"<b", "<b@FFFFFFFF"},
        {"<<b>x", "<@FFFFFFFF / x@FFFFFFFF+b"},
        {"<mspace=0>x", "<mspace=0>x@FFFFFFFF"},
        {"<mspace=-2>x", "<mspace=-2>x@FFFFFFFF"},
        {"<mspace=em>x", "<mspace=em>x@FFFFFFFF"},
        {"<mspace=mspace=48>07:50</mspace>", "<mspace=mspace=48>07:50@FFFFFFFF"},
        {"中<color=cyan>文</color>", "中@FFFFFFFF / 文@00FFFFFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(RichText::Parse(c.input, RichTextStyle{})), c.expected) << c.input;
}

// The alpha of a tag multiplies the base alpha: hex 80 is 128/255, times 0.5 gives about 0.251,
// which prints as 40. Red, green and blue are replaced outright. The </b> has no matching tag in
// the markup, so it must not switch off the bold that comes from the base style.
TEST(RichText, TagColoursKeepTheBaseAlphaAndBaseBoldStays) {
    RichTextStyle base;
    base.color = {0.2f, 0.4f, 0.6f, 0.5f};
    base.bold = true;
    EXPECT_EQ(Describe(RichText::Parse("a<color=#FF000080>b</color></b>c", base)),
              "a@33669980+b / b@FF000040+b / c@33669980+b");
}

// Markup built from random fragments: the runs always hold exactly the stripped text, so layout
// (which draws runs) and the log (which strips) never disagree on what is a tag.
TEST(RichText, RunsHoldExactlyTheStrippedTextForAnyMarkup) {
    // Whole tags are mixed with halves, so neighbours can join into a new tag or a broken one:
    // "<color=" followed by "a" and ">" looks like a tag but names no colour. The lone lead byte
    // makes invalid UTF-8, which both functions must pass through alike.
    const char* pieces[] = {"<color=red>",
                            "</color>",
                            "<b>",
                            "</b>",
                            "<mspace=2em>",
                            "</mspace>",
                            "<",
                            ">",
                            "=",
                            "#",
                            "a",
                            " ",
                            "\xE4\xB8\xAD",
                            "\xC3",
                            "<color=#12345678>",
                            "<color=",
                            "/",
                            "\n",
                            "<B>",
                            "<mspace=48>"};
    // A fixed seed with plain remainders gives the same 3000 strings on each run, so a failure can
    // be repeated.
    std::mt19937 rng(1234);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        // Lengths run from 0 to 11 pieces, so empty markup is tried too.
        const int length = static_cast<int>(rng() % 12);
        for (int i = 0; i < length; ++i) text += pieces[rng() % std::size(pieces)];
        std::string joined;
        for (const RichTextRun& run : RichText::Parse(text, RichTextStyle{})) {
            // Markup with nothing visible must give no runs at all, not a run with empty text.
            EXPECT_FALSE(run.text.empty()) << text;
            joined += run.text;
        }
        ASSERT_EQ(joined, StripRichTextTags(text)) << text;
    }
}

// The stripper has to accept the same tags as the parser: an unknown colour stays in the text here
// just as it does in a run.
TEST(RichTextTags, StripsTagsOnly) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"<color=cyan>text</color>", "text"},       {"<Color=green> ... </color>", " ... "},
        {"a<b>b</b><mspace=2em>c</mspace>", "abc"}, {"<color=nope>x</color>", "<color=nope>x"},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripRichTextTags(c.input), c.expected) << c.input;
}

// A terminal does not remember the previous colour, so closing an inner colour has to send the
// outer one again: after b the red code 31 is repeated before c. Closing the outermost colour
// sends 39, the default foreground, and text that ends with a tag still open gets a full reset, 0.
TEST(RichTextTags, TurnsColoursIntoTerminalEscapes) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // Red, green, yellow and cyan use the short codes, while teal and hex colours are written as
    // 24-bit values, so #102030 becomes 16;32;48. Monospace has no terminal form and is dropped,
    // and a closing tag with nothing open sends no code.
    const Case cases[] = {
        {"plain", "plain"},
        {"<color=cyan>text</color>", "\x1b[36mtext\x1b[39m"},
        {"<Color=green> ok </color> done", "\x1b[32m ok \x1b[39m done"},
        {"<color=red>a<color=#102030>b</color>c</color>",
         "\x1b[31ma\x1b[38;2;16;32;48mb\x1b[31mc\x1b[39m"},
        {"<color=teal>t</color>", "\x1b[38;2;0;128;128mt\x1b[39m"},
        {"<color=yellow>warn", "\x1b[33mwarn\x1b[0m"},
        {"<b>x</b>", "\x1b[1mx\x1b[22m"},
        {"<mspace=48>07:50</mspace>", "07:50"},
        {"<color=nope>x", "<color=nope>x"},
        {"</color>x", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(RichTextToAnsi(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace engine
