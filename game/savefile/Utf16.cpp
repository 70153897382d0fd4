// Strict UTF-8 / UTF-16 conversions for the save file.
#include "game/savefile/Utf16.h"

namespace SaveSystem {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8, size_t* errorOffset) {
    std::u16string out;
    // UTF-16 never needs more units than the UTF-8 had bytes: one to three bytes give one unit and
    // four give two, so this reservation is enough.
    out.reserve(utf8.size());
    size_t i = 0;
    const size_t n = utf8.size();
    // The lambda sees `i` by reference, and `i` moves only after a whole sequence is accepted. The
    // reported offset is therefore that of the sequence's first byte, even when a later byte of it
    // is the bad one.
    auto fail = [&]() -> std::optional<std::u16string> {
        if (errorOffset) *errorOffset = i;
        return std::nullopt;
    };
    while (i < n) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t length;
        char32_t codePoint;
        char32_t minimum;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            // The smallest code point that needs this length. It exposes overlong forms: C0 80
            // decodes to 0, which is below 0x80, and is refused.
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        } else {
            // Continuation bytes without a lead (0x80 to 0xBF) and the bytes 0xF8 to 0xFF end up
            // here.
            return fail();
        }
        // `i < n` holds, so the subtraction cannot wrap, and the loop below never reads past the
        // end.
        if (n - i < length) return fail();
        for (size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(utf8[i + k]);
            if (!IsContinuation(byte)) return fail();
            // Each continuation byte adds six bits. E2 82 AC starts with 0x2, becomes 0x82 and
            // ends as 0x20AC.
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        if (codePoint < minimum || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return fail();
        }
        if (codePoint < 0x10000) {
            out.push_back(static_cast<char16_t>(codePoint));
        } else {
            // U+1F600 leaves 0xF600 here; its upper ten bits are 0x3D and its lower ten 0x200,
            // giving D83D DE00.
            codePoint -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        }
        i += length;
    }
    return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16, size_t* errorOffset) {
    std::string out;
    out.reserve(utf16.size() * 2);
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t codePoint = utf16[i];
        // A high surrogate in last place fails the bounds test and falls through to the unpaired
        // case.
        if (IsHighSurrogate(utf16[i]) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            // Skips the low half, which the next pass would otherwise refuse as unpaired.
            ++i;
        } else if (IsHighSurrogate(utf16[i]) || IsLowSurrogate(utf16[i])) {
            if (errorOffset) *errorOffset = i;
            return std::nullopt;
        }
        if (codePoint < 0x80) {
            out.push_back(static_cast<char>(codePoint));
        } else if (codePoint < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
            out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
        } else if (codePoint < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
            out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
            out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
        }
    }
    return out;
}

}  // namespace SaveSystem
