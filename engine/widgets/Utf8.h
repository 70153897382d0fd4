// UTF-8 decoding and encoding for the text code. Text comes from content files and the player's
// own input, so malformed bytes are expected: each bad sequence decodes to U+FFFD instead of
// failing or reading past the end.
#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `pos` and advances `pos` past it. Overlong forms,
// surrogates, values above U+10FFFF and truncated sequences give U+FFFD and consume one byte.
char32_t DecodeUtf8At(std::string_view text, std::size_t& pos);

std::u32string DecodeUtf8(std::string_view text);

// Appends the UTF-8 form of `cp`; invalid code points are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
