// The game's texts by key in each interface language. A folder holds languages.json (the
// supported languages, in order) and one flat JSON table per language, <code>.json, mapping keys to
// texts. Lookups use the selected language and fall back to English (the table "en") for a key
// that language lacks; each such fallback is reported once through the caller's logger, since the
// tables do not own a log. Texts may carry rich-text tags and numbered placeholders {0}, {1}.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct LanguageInfo {
    std::string code;         // table name and identifier: "en", "es", "zh", "ko"
    std::string displayName;  // the language's name in itself: "Español"
    std::string font;         // face name in the font manifest
};

class LocalizationTables {
public:
    using Logger = std::function<void(const std::string& message)>;
    using LanguageChanged = std::function<void(const LanguageInfo& language)>;

    static constexpr std::string_view kFallbackLanguage = "en";

    LocalizationTables() = default;

    // Reads languages.json and every listed table from `folder`. Throws TextError naming the file
    // (and the key or entry) for unreadable files, bad JSON, non-string texts, duplicate keys, a
    // missing English table or an empty language list. Selects the first language.
    static LocalizationTables LoadFolder(const std::filesystem::path& folder);

    // Adds or replaces one language and its table from JSON text; `source` names it in errors.
    // Used by LoadFolder and by tests that build small tables.
    void AddLanguage(const LanguageInfo& language, std::string_view tableJson,
                     const std::string& source);

    void SetLogger(Logger logger) { logger_ = std::move(logger); }

    [[nodiscard]] const std::vector<LanguageInfo>& SupportedLanguages() const { return languages_; }
    // -1 when no language is known.
    [[nodiscard]] int IndexOf(std::string_view code) const;
    [[nodiscard]] int SelectedIndex() const { return selected_; }
    // The selected language; throws TextError when no language is loaded.
    [[nodiscard]] const LanguageInfo& SelectedLanguage() const;

    // Selects a supported language and raises the language-changed event when the selection
    // changes. Returns false and keeps the selection for an unsupported code or index.
    bool SetSelectedLanguage(std::string_view code);
    bool SetSelectedLanguage(int index);

    // Handlers run in subscription order after every change of the selected language. A handler
    // added or removed while the event runs takes effect from the next change.
    std::uint64_t SubscribeLanguageChanged(LanguageChanged handler);
    void UnsubscribeLanguageChanged(std::uint64_t token);

    // The text of `key` in the selected language, else in English (reported once per language and
    // key), else the key itself (reported once).
    [[nodiscard]] std::string Get(std::string_view key) const;
    [[nodiscard]] std::string Get(std::string_view key, std::string_view languageCode) const;
    [[nodiscard]] bool Has(std::string_view key, std::string_view languageCode) const;

    // Get(key) with {0}, {1}, ... replaced by the arguments.
    [[nodiscard]] std::string Format(std::string_view key,
                                     const std::vector<std::string>& args) const;

    // Replaces {N} by args[N]; "{{" and "}}" give single braces. A placeholder without a matching
    // argument, or a brace that starts no placeholder, is kept as written.
    [[nodiscard]] static std::string FormatText(std::string_view format,
                                                const std::vector<std::string>& args);

    // The table of one language, in key order (for content checks and tools).
    [[nodiscard]] const std::map<std::string, std::string, std::less<>>& Table(
        std::string_view languageCode) const;

private:
    void Report(const std::string& message) const;

    std::vector<LanguageInfo> languages_;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables_;
    int selected_ = -1;
    Logger logger_;
    std::vector<std::pair<std::uint64_t, LanguageChanged>> handlers_;
    std::uint64_t nextToken_ = 1;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
