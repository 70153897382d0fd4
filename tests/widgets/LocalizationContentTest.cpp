// The shipped localization tables and font manifest: the language list, the same keys in every
// table, matching placeholders and tags, the keys the game asks for, and a glyph for every
// character in the face each language is drawn with.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>

#include "engine/widgets/Font.h"
#include "engine/widgets/LocalizationTables.h"
#include "engine/core/RichTextTags.h"
#include "engine/core/Utf8.h"
#include "tests/widgets/TestFont.h"

namespace engine {
namespace {

const LocalizationTables& Tables() {
    // Loaded on first use and kept until the program ends, so the tests share one copy and may
    // hold references into it.
    static const LocalizationTables tables =
        LocalizationTables::LoadFolder(std::string(BRISKO_CONTENT_DIR) + "/localization");
    return tables;
}

TEST(LocalizationContent, ListsTheFourLanguagesInOrder) {
    // A vector of pairs and not a set, because the order of the languages is part of what is
    // checked.
    std::vector<std::pair<std::string, std::string>> languages;
    for (const LanguageInfo& l : Tables().SupportedLanguages())
        languages.emplace_back(l.code, l.displayName);
    EXPECT_EQ(languages,
              (std::vector<std::pair<std::string, std::string>>{
                  {"en", "English"}, {"es", "Español"}, {"zh", "中文"}, {"ko", "한국어"}}));
}

TEST(LocalizationContent, EveryTableHasExactlyTheEnglishKeys) {
    std::set<std::string> english;
    for (const auto& [key, text] : Tables().Table("en")) english.insert(key);
    // Lower-case words joined by single underscores, starting with a letter. The whole key has to
    // match, so boss_title passes, while Play, _play and boss__title do not.
    const std::regex keyShape("[a-z][a-z0-9]*(_[a-z0-9]+)*");
    for (const std::string& key : english) EXPECT_TRUE(std::regex_match(key, keyShape)) << key;
    for (const LanguageInfo& language : Tables().SupportedLanguages()) {
        std::set<std::string> keys;
        // English is one of the supported languages, so it passes through here too: its key
        // comparison is trivial, but its texts are checked for being empty.
        for (const auto& [key, text] : Tables().Table(language.code)) {
            keys.insert(key);
            EXPECT_FALSE(text.empty()) << language.code << ": " << key;
        }
        // Checked in both directions and key by key, so a failure names each missing or extra key
        // instead of printing two whole sets.
        for (const std::string& key : english)
            EXPECT_TRUE(keys.contains(key)) << language.code << " lacks " << key;
        for (const std::string& key : keys)
            EXPECT_TRUE(english.contains(key)) << language.code << " has extra " << key;
    }
}

// Placeholders as a multiset (translations may reorder them) and tags in order (they nest).
std::multiset<std::string> Placeholders(const std::string& text) {
    // Repeats count: a text that uses {0} twice does not match a translation that uses it once,
    // while {1} before {0} matches {0} before {1}.
    std::multiset<std::string> out;
    const std::regex placeholder("\\{[0-9]+\\}");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

std::vector<std::string> Tags(const std::string& text) {
    std::vector<std::string> out;
    // Tries every position and keeps each tag exactly as written. A text with one bold word gives
    // two entries, the opening tag and the closing one; a stray angle bracket that does not parse
    // gives none.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (const auto tag = ParseRichTextTag(text, i)) out.push_back(text.substr(i, tag->length));
    return out;
}

TEST(LocalizationContent, TranslationsKeepPlaceholdersAndTags) {
    for (const auto& [key, english] : Tables().Table("en")) {
        for (const LanguageInfo& language : Tables().SupportedLanguages()) {
            const std::string text = Tables().Get(key, language.code);
            EXPECT_EQ(Placeholders(text), Placeholders(english)) << language.code << ": " << key;
            EXPECT_EQ(Tags(text), Tags(english)) << language.code << ": " << key;
            // A broken tag would be shown as written.
            EXPECT_EQ(StripRichTextTags(text).find_first_of("<>"), std::string::npos)
                << language.code << ": " << key;
        }
    }
}

TEST(LocalizationContent, HoldsEveryKeyTheGameAsksFor) {
    const char* required[] = {
        "level", "bonus", "coins", "currency_obtained", "coins_duplicated", "tutorial_message",
        "low", "medium", "high",
        // labels of the screens
        "play", "shop", "settings", "sound", "music", "vibration", "notifications", "joystick",
        "player_name", "privacy_policy", "terms_of_use", "boss_title", "boss_accept", "boss_cancel",
        "win", "lose", "replay", "skip", "menu", "continue", "chests", "no_thanks", "watch_video",
        "skins", "pets", "buy", "owned", "equip", "locked", "unlock", "new_skin", "free", "claim",
        "quality", "language", "language_en", "language_es", "language_zh", "language_ko"};
    // Looking in the English table is enough, because another test holds every other table to the
    // same keys.
    for (const char* key : required) EXPECT_TRUE(Tables().Has(key, "en")) << key;
    EXPECT_EQ(Placeholders(Tables().Get("currency_obtained", "en")),
              (std::multiset<std::string>{"{0}", "{1}"}));
}

TEST(LocalizationContent, EveryCharacterHasAGlyphInItsLanguagesFaces) {
    const FontManifest& manifest = engine::testing::Manifest();
    std::map<std::string, std::unique_ptr<Font>> fonts;
    // Opens each face once, on first request, and keeps it in the map, since several languages may
    // share a face. The returned reference stays valid as long as the map lives.
    const auto fontFor = [&](const std::string& face) -> const Font& {
        auto& slot = fonts[face];
        // The lookup above inserts an empty pointer for an unknown face, so null means not opened
        // yet.
        if (!slot)
            slot = std::make_unique<Font>(manifest.Face(face).file, manifest.Face(face).index);
        return *slot;
    };
    for (const LanguageInfo& language : Tables().SupportedLanguages()) {
        // An ASSERT and not an EXPECT, because the face is looked up by this name further down.
        // The check on choices is one for the same reason: the iterator is followed right after
        // it.
        ASSERT_TRUE(manifest.Faces().contains(language.font)) << language.code;
        const auto choices = manifest.Languages().find(language.code);
        ASSERT_NE(choices, manifest.Languages().end()) << language.code << " not in fonts.json";
        // The language's own font together with the faces chosen for its text types; the set keeps
        // a face that is named twice from being checked twice.
        std::set<std::string> faces{language.font};
        for (const auto& [type, choice] : choices->second) faces.insert(choice.face);
        // The language's own name is drawn on the language buttons in every language.
        std::vector<std::string> texts;
        // Tags are not drawn, so their characters need no glyph.
        for (const auto& [key, text] : Tables().Table(language.code))
            texts.push_back(StripRichTextTags(text));
        for (const LanguageInfo& other : Tables().SupportedLanguages())
            texts.push_back(other.displayName);
        for (const std::string& face : faces) {
            const Font& font = fontFor(face);
            for (const std::string& text : texts) {
                for (char32_t cp : DecodeUtf8(text)) {
                    // Skips the space and the control characters below it, such as line breaks,
                    // which have no ink to draw.
                    if (cp <= ' ') continue;
                    // An EXPECT, so one run lists every missing character and not just the first.
                    EXPECT_TRUE(font.HasGlyph(cp))
                        << language.code << " in " << face << ": U+" << std::hex
                        << static_cast<unsigned>(cp) << " of \"" << text << "\"";
                }
            }
        }
    }
}

TEST(LocalizationContent, FontManifestNamesAStyleForEveryScreenText) {
    const FontManifest& manifest = engine::testing::Manifest();
    // An unknown style is expected to show up as an exception; the returned style itself is not
    // needed.
    for (const char* style : {"title", "body", "button", "counter", "small"})
        EXPECT_NO_THROW((void)manifest.Style(style)) << style;
    for (const LanguageInfo& language : Tables().SupportedLanguages())
        for (const char* type : {"exo_black", "exo_medium", "luckiest"})
            EXPECT_NE(manifest.Find(language.code, type), nullptr) << language.code << " " << type;
}

}  // namespace
}  // namespace engine
