// The save file's scrambler.
#include "game/savefile/SecureHelper.h"

namespace SaveSystem {

std::u16string SecureHelper::EncryptDecrypt(std::u16string_view data, int32_t key) {
    // Going through uint32_t keeps a negative key well defined: -1 gives the mask 0xFFFF.
    const auto mask = static_cast<char16_t>(static_cast<uint32_t>(key) & 0xFFFFu);
    std::u16string out(data);
    // With the save key, '{' (0x7B) becomes 0x121, and a second pass restores it.
    for (char16_t& unit : out) unit = static_cast<char16_t>(unit ^ mask);
    return out;
}

}  // namespace SaveSystem
