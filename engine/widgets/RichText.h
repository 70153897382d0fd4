// Splits rich text into runs of one style for layout. The tag grammar is in RichTextTags.h; this
// file applies the tags to a base style: a colour tag replaces the colour (its alpha is multiplied
// by the base alpha, so fading a text fades its coloured words too), <b> makes the run bold,
// <mspace> gives every character the same advance, and each closing tag restores what the
// matching opening tag replaced.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct RichTextStyle {
    Color color = Color::White();
    bool bold = false;
    float monospace = 0;         // fixed advance per character; 0 = the glyphs' own advances
    bool monospaceInEm = false;  // monospace is in em (times the font size) rather than pixels
    friend bool operator==(const RichTextStyle&, const RichTextStyle&) = default;
};

struct RichTextRun {
    std::string text;  // UTF-8, tags removed
    RichTextStyle style;
    friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

class RichText {
public:
    // Runs in text order; adjacent runs always differ in style and none is empty.
    static std::vector<RichTextRun> Parse(std::string_view text, const RichTextStyle& base);
};

}  // namespace engine
