// The save file format: player names that round-trip, what the bytes on disk are, and which
// files are refused and why.
#include "game/savefile/SaveCodec.h"

#include <gtest/gtest.h>

#include <string>

#include "game/savefile/Utf16.h"

namespace SaveSystem {
namespace {

// Each root member carries "VERSION", which Decode demands of keys such as "General". Only the
// player name varies between calls, so a failed round trip points at the name.
Json DocumentWithName(const std::string& name) {
    Json document = Json::object();
    document["General"] = {{"VERSION", 0}, {"CurrentLevel", 3}, {"CurrentBonusLevel", 0}};
    document["GeneralGameplay"] = {{"PlayerName", name}, {"Sound", true}, {"VERSION", 0}};
    return document;
}

// The bytes of a save file whose plain text is `text` (which need not be a save document).
std::string Scrambled(std::string_view text) {
    // Both conversion results are dereferenced untested, so `text` must be valid UTF-8 whose
    // scrambled form is well-formed UTF-16. ASCII always qualifies, because the key moves it to
    // U+0100-U+017F.
    return *Utf16ToUtf8(
        SecureHelper::EncryptDecrypt(*Utf8ToUtf16(text), SecureHelper::SaveFileKey));
}

TEST(SaveCodec, PlayerNamesRoundTrip) {
    // Between them the names need one-, two-, three- and four-byte UTF-8, characters that JSON
    // must escape, and no characters at all. The name with a NUL passes its length, 12, because a
    // plain literal would end at the NUL.
    const std::string names[] = {
        "Player",
        "Zoë Ñandú Çà",
        "玩家小明",
        "플레이어",
        "🎮🐉 beyond the basic plane",
        // Would scramble into surrogates under a careless key (0x1234, 0x0F00) if left raw.
        "쨴 힣 \u4E00\uFFFD",
        "quotes \" and \\ backslash, tab\t, line\nbreak, \x01 control",
        std::string("nul \0 inside", 12),
        "",
    };
    for (const std::string& name : names) {
        const Json document = DocumentWithName(name);
        const std::string bytes = SaveCodec::Encode(document);

        DecodeResult probe;
        // Looks at the text between the two halves of the codec. A full round trip alone would
        // also succeed if raw non-ASCII characters were scrambled.
        std::optional<std::string> text =
            SaveCodec::Unscramble(bytes, SecureHelper::SaveFileKey, probe);
        ASSERT_TRUE(text) << name << ": " << probe.error;
        // The cast matters: where char is signed, a byte such as 0xC3 is negative and would pass
        // as smaller than 0x80.
        for (char c : *text) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << name;

        DecodeResult decoded = SaveCodec::Decode(bytes);
        ASSERT_TRUE(decoded) << name << ": " << decoded.error;
        EXPECT_EQ((*decoded.document)["GeneralGameplay"]["PlayerName"].get<std::string>(), name);
        EXPECT_EQ(*decoded.document, document);
    }
}

TEST(SaveCodec, FileIsScrambledTabIndentedJsonInUtf8) {
    // "VERSION" comes before "CurrentLevel" on purpose. Sorted keys would swap them, so the exact
    // text expected below also pins insertion order.
    Json document = Json::object();
    document["General"] = {{"VERSION", 0}, {"CurrentLevel", 7}, {"CurrentBonusLevel", 5}};
    document["Rewards"] = {{"remainingWins", 2}, {"VERSION", 0}};
    const std::string bytes = SaveCodec::Encode(document);

    // Every character is a two-byte letter: no BOM, no readable byte, no line break on disk.
    std::optional<std::u16string> units = Utf8ToUtf16(bytes);
    ASSERT_TRUE(units);
    // XOR with 0x015A sends ASCII to U+0100-U+017F, and UTF-8 writes that range in two bytes. The
    // file is therefore exactly twice as long as its text.
    EXPECT_EQ(bytes.size(), units->size() * 2);
    // '{' is 0x7B, so the first unit is 0x0121, stored as the bytes C4 A1. A byte order mark would
    // show up here.
    EXPECT_EQ((*units)[0], u'{' ^ 0x015A);

    DecodeResult probe;
    EXPECT_EQ(*SaveCodec::Unscramble(bytes, SecureHelper::SaveFileKey, probe),
              "{\n\t\"General\": {\n\t\t\"VERSION\": 0,\n\t\t\"CurrentLevel\": 7,\n"
              "\t\t\"CurrentBonusLevel\": 5\n\t},\n\t\"Rewards\": {\n\t\t\"remainingWins\": 2,\n"
              "\t\t\"VERSION\": 0\n\t}\n}");
    // Non-ASCII characters are \u escapes, beyond the basic plane as surrogate pairs.
    const std::string named = SaveCodec::Encode(DocumentWithName("\u00E9\U0001F3AE"));
    // U+1F3AE less 0x10000 is 0xF3AE. Its upper ten bits, 0x3C, give the high surrogate D83C and
    // its lower ten, 0x3AE, the low surrogate DFAE.
    EXPECT_NE(SaveCodec::Unscramble(named, SecureHelper::SaveFileKey, probe)
                  ->find("\"PlayerName\": \"\\u00e9\\ud83c\\udfae\""),
              std::string::npos);
    // Member order survives a load, so the next save writes the same text.
    EXPECT_EQ(SaveCodec::Encode(*SaveCodec::Decode(bytes).document), bytes);
}

TEST(SaveCodec, NamesWithBrokenUtf8AreRepairedRatherThanFailingTheSave) {
    // 0xFF can't occur in UTF-8, and 0xC3 opens a two-byte character that the end of the string
    // cuts short. Each becomes one U+FFFD, so the name that loads differs from the one saved, but
    // the save succeeds.
    const std::string bytes = SaveCodec::Encode(DocumentWithName("ab\xFF\xC3"));
    DecodeResult decoded = SaveCodec::Decode(bytes);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ((*decoded.document)["GeneralGameplay"]["PlayerName"], "ab\uFFFD\uFFFD");
}

// The two objects count as levels, so Nested(64) has 62 arrays and Nested(65) has 63. `depth` must
// be at least 2, as a negative count would turn into a huge string length.
std::string Nested(int depth) {
    // {"a":{"VERSION":0,"x":[[...]]}}: `depth` levels in all.
    return "{\"a\":{\"VERSION\":0,\"x\":" + std::string(depth - 2, '[') +
           std::string(depth - 2, ']') + "}}";
}

// {"r0":{"VERSION":0,"k0":0,...},...}: `roots` sub-trees of `keysEach` keys besides "VERSION".
std::string Wide(int roots, int keysEach) {
    // Counting root keys and each "VERSION", the document holds roots * (keysEach + 2) keys:
    // Wide(17, 1000) has 17034, over the limit for the document, while no single object passes
    // 1024. Keys within an object are distinct, so none merge.
    std::string text = "{";
    for (int r = 0; r < roots; ++r) {
        text += (r ? ",\"r" : "\"r") + std::to_string(r) + "\":{\"VERSION\":0";
        for (int k = 0; k < keysEach; ++k) text += ",\"" + std::to_string(k) + "\":0";
        text += "}";
    }
    return text + "}";
}

TEST(SaveCodec, DecodeRefusesWhatIsNotASaveFile) {
    struct Case {
        const char* what;
        std::string bytes;
        DecodeStage stage;
        std::string errorPart;
    };
    const std::string good = SaveCodec::Encode(DocumentWithName("Player"));
    // The two truncated cases fail at different stages. Every character takes two bytes, so
    // dropping one byte splits the last character and fails as UTF-8, while size / 4 * 2 is even,
    // cuts between characters and gets as far as the parser. The object of 100,000 keys comes to
    // about 2 MB scrambled, below the byte limit, so it is the key limit that refuses it.
    const Case cases[] = {
        {"empty", "", DecodeStage::Parse, "not JSON"},
        {"not UTF-8", "\xFF\xFE\x01garbage", DecodeStage::Utf8, "offset 0"},
        {"truncated mid-character", good.substr(0, good.size() - 1), DecodeStage::Utf8, "offset"},
        {"truncated", good.substr(0, good.size() / 4 * 2), DecodeStage::Parse, "not JSON"},
        {"plain JSON, not scrambled", "{\"General\":{\"VERSION\":0}}", DecodeStage::Parse,
         "not JSON"},
        {"scrambled prose", Scrambled("hello world"), DecodeStage::Parse, "not JSON"},
        {"trailing garbage", Scrambled("{} x"), DecodeStage::Parse, "not JSON"},
        {"array root", Scrambled("[]"), DecodeStage::Document, "not a JSON object but array"},
        {"member not an object", Scrambled("{\"General\": 5}"), DecodeStage::Document,
         "root key \"General\" holds number, not an object"},
        {"missing VERSION", Scrambled("{\"Skins\": {\"OwnedIds\": []}}"), DecodeStage::Document,
         "El archivo NO contiene la VersionKey 'VERSION' para el tipo de archivo: Skins"},
        {"VERSION not an integer", Scrambled("{\"Pets\": {\"VERSION\": \"0\"}}"),
         DecodeStage::Document, "\"VERSION\" that is not an integer"},
        {"too deep", Scrambled(Nested(SaveCodec::MaxDepth + 1)), DecodeStage::Parse,
         "nested deeper than 64"},
        {"more bytes than a save file holds", std::string(SaveCodec::MaxBytes + 1, 'x'),
         DecodeStage::TooLarge, "too large: 4194305 bytes, more than the 4194304"},
        {"an object of 1025 keys", Scrambled(Wide(1, 1024)), DecodeStage::TooLarge,
         "too large: an object holds more than 1024 keys"},
        // Once five and a half seconds to load: each key was looked up among all before it.
        {"an object of 100,000 keys", Scrambled(Wide(1, 100'000)), DecodeStage::TooLarge,
         "an object holds more than 1024 keys"},
        {"more keys in all than a save file holds", Scrambled(Wide(17, 1000)),
         DecodeStage::TooLarge, "too large: the document holds more than 16384 keys"},
    };
    for (const Case& c : cases) {
        DecodeResult result = SaveCodec::Decode(c.bytes);
        EXPECT_FALSE(result) << c.what;
        EXPECT_EQ(result.stage, c.stage) << c.what << ": " << result.error;
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos)
            << c.what << ": " << result.error;
        // The message has to stay on one line, since the support commands report an error as a
        // single line.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << c.what;
    }
}

TEST(SaveCodec, DecodeAcceptsEdgesOfASaveDocument) {
    // These are the largest documents still accepted, each one step inside a limit tested above.
    // An unfamiliar root key with version 3 loads too, so Decode doesn't hold documents to the
    // names and versions it knows.
    const std::string texts[] = {
        "{}",
        Nested(SaveCodec::MaxDepth),
        "{\"General\": {\"VERSION\": 0}, \"Unknown\": {\"VERSION\": 3, \"x\": null}}",
        Wide(1, 1023),   // 1024 keys in one object
        Wide(16, 1022),  // 16 + 16 * 1023 = 16384 keys in all
    };
    for (const std::string& text : texts) {
        DecodeResult result = SaveCodec::Decode(Scrambled(text));
        EXPECT_TRUE(result) << text.substr(0, 40) << ": " << result.error;
    }
}

TEST(SaveCodec, MissingVersionNamesTheOwnerOfTheRootKey) {
    // The callback turns a root key into the name shown in the error. Without one, the message
    // shows the key itself, as the "Skins" case above expects.
    auto owner = [](std::string_view rootKey) {
        return rootKey == "General" ? std::string("GameDataManager") : std::string(rootKey);
    };
    DecodeResult result =
        SaveCodec::Decode(Scrambled("{\"General\": {}}"), SecureHelper::SaveFileKey, owner);
    EXPECT_EQ(result.error,
              "El archivo NO contiene la VersionKey 'VERSION' para el tipo de archivo: "
              "GameDataManager");
}

// Unscrambling under a key that swaps surrogate halves is the one way to unpaired surrogates.
TEST(SaveCodec, UnscramblingIntoUnpairedSurrogatesIsReported) {
    // The bytes are valid UTF-8 for U+1F3AE, the units D83C DFAE. Key 0x0400 flips the bit that
    // tells high from low surrogates, giving DC3C DBAE, a low half before a high one. The failure
    // therefore belongs to the Scramble stage and not to Utf8.
    DecodeResult result = SaveCodec::Decode("\xF0\x9F\x8E\xAE", 0x0400);
    EXPECT_EQ(result.stage, DecodeStage::Scramble);
    EXPECT_NE(result.error.find("cannot be unscrambled"), std::string::npos);
}

}  // namespace
}  // namespace SaveSystem
