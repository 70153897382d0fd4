// Strict UTF-8 / UTF-16 conversions for the save file, over the engine's UTF-8 decoder.
#include "game/savefile/Utf16.h"

#include "engine/core/Utf8.h"

namespace SaveSystem {

namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8, size_t* errorOffset) {
    std::u16string out;
    // Enough for any input: a UTF-8 sequence of one to three bytes gives one unit, and one of four
    // bytes gives two.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        // The decoder moves `i` past the sequence it read, which is why the loop has no increment
        // of its own.
        const std::optional<char32_t> decoded = engine::TryDecodeUtf8At(utf8, i);
        if (!decoded) {
            if (errorOffset) *errorOffset = i;
            return std::nullopt;
        }
        char32_t codePoint = *decoded;
        if (codePoint < 0x10000) {
            out.push_back(static_cast<char16_t>(codePoint));
        } else {
            // Splits the remaining 20 bits into two halves of ten. U+1F600 becomes 0xF600, whose
            // upper part 0x3D gives 0xD83D and whose lower part 0x200 gives 0xDE00.
            codePoint -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        }
    }
    return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16, size_t* errorOffset) {
    std::string out;
    out.reserve(utf16.size() * 2);
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t codePoint = utf16[i];
        // The length test comes before the look at the next unit. A high surrogate at the very end
        // therefore falls to the branch below and is reported as unpaired.
        if (IsHighSurrogate(utf16[i]) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            // Steps over the low half, which would otherwise be met on its own and rejected as
            // unpaired.
            ++i;
        } else if (IsHighSurrogate(utf16[i]) || IsLowSurrogate(utf16[i])) {
            if (errorOffset) *errorOffset = i;
            return std::nullopt;
        }
        engine::AppendUtf8(out, codePoint);
    }
    return out;
}

}  // namespace SaveSystem
