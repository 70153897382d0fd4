// UTF-8 decoding of well-formed and malformed input, strict and with replacement.
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8, DecodesAndReplacesMalformedSequences) {
    struct Case {
        const char* name;
        std::string input;
        std::u32string expected;
    };
    const char32_t R = kReplacementCharacter;
    // Malformed input costs one replacement per byte, not one per sequence: the truncated E4 B8
    // expects two R after the 'a', and F4 90 80 80 expects four.
    const Case cases[] = {
        {"ascii", "Ab", U"Ab"},
        {"two to four bytes", "\xC3\xB1\xE4\xB8\xAD\xF0\x9F\x98\x80", U"ñ中\U0001F600"},
        {"lone continuation", "a\x80z", {U'a', R, U'z'}},
        {"truncated at end", "a\xE4\xB8", {U'a', R, R}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead", "\xFF!", {R, U'!'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.input), c.expected) << c.name;
        // The strict decoder stops at the first replaced character, where it leaves `pos`.
        std::size_t pos = 0;
        std::u32string strict;
        // A successful decode has to advance `pos`, or this loop would not end.
        while (pos < c.input.size()) {
            const std::optional<char32_t> cp = TryDecodeUtf8At(c.input, pos);
            if (!cp) break;
            strict.push_back(*cp);
        }
        // With no R in the expected text, find gives npos and substr keeps the whole string, so
        // well-formed cases must decode in full.
        EXPECT_EQ(strict, c.expected.substr(0, c.expected.find(R))) << c.name;
        if (strict.size() < c.expected.size()) {
            // Re-encoding the accepted prefix gives its byte length: for "a\x80z" that is 1, the
            // offset of the stray byte.
            EXPECT_EQ(pos, EncodeUtf8(strict).size()) << c.name;
        }
    }
}

TEST(Utf8, EncodeRoundTripsAndReplacesInvalidCodePoints) {
    const std::u32string text = U"Año 中文 한국어 \U0001F600";
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
    // A lone surrogate and a value just past U+10FFFF each become EF BF BD, the encoding of
    // U+FFFD.
    EXPECT_EQ(EncodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
