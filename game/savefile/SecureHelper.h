// The save file's self-inverse scrambler and its key.
//
// Why the key is 0x015A: the file holds the scrambled UTF-16 code units as UTF-8, so every
// scrambled unit must be a character UTF-8 can carry, never a lone surrogate (U+D800-U+DFFF).
// The save text is JSON with every non-ASCII character written as a \u escape, so its code units
// are all ASCII (0x00-0x7F). XOR with 0x015A touches only bits 0-8:
//  - every ASCII unit lands in U+0100-U+017F, a block of ordinary letters (Latin Extended-A):
//    never a surrogate, a control character, NUL, a byte-order mark or ASCII, so the file is
//    two-byte UTF-8 with no readable byte and no line break in it;
//  - bits 10-15 stay as they are, so a surrogate stays a surrogate of the same kind (high stays
//    high, low stays low) and every other unit stays a non-surrogate. Any well-formed UTF-16
//    text therefore scrambles to well-formed UTF-16, even unescaped text, and survives UTF-8.
// A key with any of bits 10-15 set (0x1234, 0x0F00, ...) breaks the second point: some ordinary
// characters (some Hangul syllables, for one) would scramble into surrogates, and surrogate pairs
// (emoji) would scramble into unpaired or swapped halves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace SaveSystem {

class SecureHelper {
public:
    // The scrambler key of the save file. Only its low 16 bits take effect.
    static constexpr int32_t SaveFileKey = 0x015A;

    // XORs every UTF-16 code unit of `data` with the low 16 bits of `key`. Same length as the
    // input; applying it twice with the same key gives back the input, so one function both
    // scrambles and unscrambles.
    static std::u16string EncryptDecrypt(std::u16string_view data, int32_t key);
};

}  // namespace SaveSystem
