// The scrambler: self-inverse on any text, and why the save file's key is what it is.
#include "game/savefile/SecureHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace SaveSystem {
namespace {

bool IsSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

std::u16string EveryCodeUnit() {
    std::u16string all;
    for (char32_t c = 0; c <= 0xFFFF; ++c) all.push_back(static_cast<char16_t>(c));
    return all;
}

TEST(SecureHelper, ScramblingTwiceGivesBackAnyText) {
    const std::u16string texts[] = {
        u"",
        u"a",
        u"{\n\t\"General\": {\n\t\t\"VERSION\": 0\n\t}\n}",
        u"Zo\u00EB \u73A9\u5BB6 \uD50C\uB808\uC774\uC5B4",
        u"\U0001F3AE\U0001F409",
        std::u16string(1, u'\xD800') + u"lone surrogates" + std::u16string(1, u'\xDFFF'),
        EveryCodeUnit(),
    };
    const int32_t keys[] = {SecureHelper::SaveFileKey, 1, -1, 0x7FFFFFFF, 0x1234, INT32_MIN};
    for (int32_t key : keys) {
        for (const std::u16string& text : texts) {
            const std::u16string scrambled = SecureHelper::EncryptDecrypt(text, key);
            EXPECT_EQ(scrambled.size(), text.size());
            EXPECT_EQ(SecureHelper::EncryptDecrypt(scrambled, key), text) << "key " << key;
        }
    }
}

TEST(SecureHelper, OnlyTheLowSixteenBitsOfTheKeyTakeEffect) {
    const std::u16string text = EveryCodeUnit();
    EXPECT_EQ(SecureHelper::EncryptDecrypt(text, 0x0001015A),
              SecureHelper::EncryptDecrypt(text, SecureHelper::SaveFileKey));
    EXPECT_NE(SecureHelper::EncryptDecrypt(text, SecureHelper::SaveFileKey), text);
}

// The save text is ASCII; the key must send every ASCII unit to a letter that is no surrogate,
// and keep any other text well-formed. The careless keys show what each rule guards against.
TEST(SecureHelper, SaveFileKeyKeepsScrambledTextWellFormed) {
    struct Case {
        int32_t key;
        bool asciiSafe;       // every ASCII unit maps outside the surrogates, controls and ASCII
        bool surrogatesKept;  // surrogates stay surrogates of their kind, others stay others
    };
    const Case cases[] = {
        {SecureHelper::SaveFileKey, true, true},
        {0xD800, false, false},  // ASCII lands in the surrogates
        {0x0F00, true, false},   // U+D7A3 (a Hangul syllable) lands on U+D8A3
        {0x0400, true, false},   // surrogate pairs come out as low-high, unpaired
        {0x0015, false, true},   // ASCII stays ASCII control characters and text
    };
    for (const Case& c : cases) {
        const auto mask = static_cast<char16_t>(c.key & 0xFFFF);
        bool asciiSafe = true;
        for (char16_t unit = 0; unit < 0x80; ++unit) {
            const char16_t out = static_cast<char16_t>(unit ^ mask);
            if (IsSurrogate(out) || out < 0xA0) asciiSafe = false;
        }
        bool surrogatesKept = true;
        for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
            const auto out = static_cast<char16_t>(unit ^ mask);
            if (IsSurrogate(out) != IsSurrogate(static_cast<char16_t>(unit)) ||
                (IsSurrogate(out) && (out & 0x0400) != (unit & 0x0400))) {
                surrogatesKept = false;
            }
        }
        EXPECT_EQ(asciiSafe, c.asciiSafe) << "key " << std::hex << c.key;
        EXPECT_EQ(surrogatesKept, c.surrogatesKept) << "key " << std::hex << c.key;
    }
    for (char16_t unit = 0; unit < 0x80; ++unit) {
        const char16_t out =
            SecureHelper::EncryptDecrypt(std::u16string(1, unit), SecureHelper::SaveFileKey)[0];
        EXPECT_GE(out, 0x0100);  // Latin Extended-A
        EXPECT_LE(out, 0x017F);
    }
}

}  // namespace
}  // namespace SaveSystem
