// Strict conversions between UTF-8 bytes and UTF-16 code units, the two forms the save file's
// text takes: the scrambler works on UTF-16 code units, the file holds UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace SaveSystem {

// UTF-8 to UTF-16 (code points beyond the basic plane become surrogate pairs). Returns nothing
// for bytes that are not well-formed UTF-8: overlong forms, encoded surrogates, code points past
// U+10FFFF, stray or missing continuation bytes. `errorOffset` then gets the first bad byte.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8, size_t* errorOffset = nullptr);

// UTF-16 to UTF-8. Returns nothing when the code units hold an unpaired surrogate, which no
// UTF-8 text can carry; `errorOffset` then gets its index.
std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16, size_t* errorOffset = nullptr);

}  // namespace SaveSystem
