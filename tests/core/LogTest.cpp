// The log: captured lines keep the text exactly, colour tags included; the console form strips
// the tags or turns them into terminal colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::Log;
using engine::LogCapture;

class LogTest : public ::testing::Test {
protected:
    LogTest() { Log::SetConsoleEnabled(false); }
    ~LogTest() override {
        Log::SetConsoleEnabled(true);
        Log::SetEnabled(true);
    }
};

TEST_F(LogTest, ACaptureSeesEveryLineExactlyWhileItLives) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("<color=cyan>[Menu]</color> opened");
        Log::Warning("low memory");
        Log::Error("failed: 3 < 4");
        EXPECT_EQ(inner.Lines(), (std::vector<std::string>{"<color=cyan>[Menu]</color> opened",
                                                           "low memory", "failed: 3 < 4"}));
        EXPECT_TRUE(inner.Contains("[Menu]"));
        EXPECT_EQ(inner.IndexOf("o"), 0);
        EXPECT_EQ(inner.IndexOf("o", 1), 1);
        EXPECT_EQ(inner.IndexOf("absent"), -1);
        inner.Clear();
        EXPECT_TRUE(inner.Lines().empty());
    }
    Log::Info("after");
    EXPECT_EQ(outer.Lines().size(), 4u);

    Log::SetEnabled(false);
    Log::Info("dropped");
    EXPECT_FALSE(outer.Contains("dropped")) << "a disabled log drops every line";
}

struct TagCase {
    const char* text;
    const char* stripped;
    const char* ansi;
};

TEST(LogColors, TagsAreStrippedOrTurnedIntoTerminalColours) {
    // The console shares the on-screen text's tag grammar (RichTextTags.h).
    const TagCase cases[] = {
        {"plain", "plain", "plain"},
        {"<color=red>a</color>b", "ab", "\x1b[31ma\x1b[39mb"},
        {"<COLOR=Green>a</Color>", "a", "\x1b[32ma\x1b[39m"},
        // Nested: closing the inner tag goes back to the outer colour.
        {"<color=red>a<color=blue>b</color>c</color>", "abc",
         "\x1b[31ma\x1b[34mb\x1b[31mc\x1b[39m"},
        {"<color=#FF8800>hex</color>", "hex", "\x1b[38;2;255;136;0mhex\x1b[39m"},
        // An unknown colour name is no tag: it stays as text, and its closing tag goes.
        {"<color=mauve>unknown</color>", "<color=mauve>unknown", "<color=mauve>unknown"},
        // An unclosed tag is reset at the end of the line.
        {"<color=yellow>open", "open", "\x1b[33mopen\x1b[0m"},
        // Bold is a tag too; stray brackets stay as they are.
        {"<b>bold</b>", "bold", "\x1b[1mbold\x1b[22m"},
        {"a > b", "a > b", "a > b"},
        {"a < b", "a < b", "a < b"},
        {"3 < 4 <color=red>x</color>", "3 < 4 x", "3 < 4 \x1b[31mx\x1b[39m"},
        {"<<color=red>x</color>", "<x", "<\x1b[31mx\x1b[39m"},
        {"</color>", "", ""},
    };
    for (const TagCase& c : cases) {
        EXPECT_EQ(engine::StripColorTags(c.text), c.stripped) << c.text;
        EXPECT_EQ(engine::ColorTagsToAnsi(c.text), c.ansi) << c.text;
    }
}

}  // namespace
