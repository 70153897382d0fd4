// The one UTF-8 decoder and encoder. The text code decodes with replacement: text comes from
// content files and the player's own input, so malformed bytes are expected, and each bad
// sequence decodes to U+FFFD instead of failing or reading past the end. The save file decodes
// strictly (TryDecodeUtf8At): a bad sequence there is a damaged file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `pos` (which must be inside `text`) and advances `pos` past
// it; nothing, and `pos` unchanged, for an overlong form, a surrogate, a value above U+10FFFF or
// a truncated sequence.
std::optional<char32_t> TryDecodeUtf8At(std::string_view text, std::size_t& pos);

// Decodes the code point starting at `pos` and advances `pos` past it. Overlong forms,
// surrogates, values above U+10FFFF and truncated sequences give U+FFFD and consume one byte.
char32_t DecodeUtf8At(std::string_view text, std::size_t& pos);

std::u32string DecodeUtf8(std::string_view text);

// Appends the UTF-8 form of `cp`; invalid code points are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
