// Localization tables: loading, lookup with English fallback, placeholders.
#include "engine/widgets/LocalizationTables.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonErrorText.h"
#include "engine/widgets/TextError.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Reads in binary mode, so the bytes arrive as stored and no line-end translation shifts the
// positions that parse errors name.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TextError(path.string() + ": cannot read the file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Parses JSON text, naming the source and position on failure and rejecting a key that occurs
// twice in the top-level object (the parser would silently keep the last one).
Json ParseJson(std::string_view text, const std::string& source) {
    // Drops a UTF-8 byte order mark, so the text and the error positions start at the first real
    // character.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string duplicate;
    std::set<std::string, std::less<>> seen;
    const Json::parser_callback_t callback = [&](int depth, Json::parse_event_t event,
                                                 Json& parsed) {
        // Keys of the outermost object arrive at depth 1 and nested ones deeper, so members such
        // as "code" may recur in each entry of languages.json without counting as duplicates.
        if (event == Json::parse_event_t::key && depth == 1 && parsed.is_string()) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!seen.insert(key).second && duplicate.empty()) duplicate = key;
        }
        // Returning false would make the parser discard the element.
        return true;
    };
    Json json;
    try {
        json = Json::parse(text.begin(), text.end(), callback);
    } catch (const Json::parse_error& e) {
        throw TextError(source + ": bad JSON at " + JsonErrorText(e.what(), text, e.byte));
    } catch (const Json::exception& e) {
        // A value the parser cannot hold, such as the number 1e999.
        throw TextError(source + ": bad JSON at " + JsonErrorText(e.what(), text, 0));
    }
    // Tested after the whole text has parsed, so a syntax error is reported ahead of a repeated
    // key. Only the first repeated key is named.
    if (!duplicate.empty())
        throw TextError(source + ": key \"" + duplicate + "\" appears more than once");
    return json;
}

// Accepts 1 to 16 characters: "zh-hans" passes, while "EN" and "../en" fail.
bool IsValidCode(std::string_view code) {
    if (code.empty() || code.size() > 16) return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

// A missing member, a value of another type and an empty string all give the same error, with
// `where` naming the entry, such as languages[2].
std::string RequireString(const Json& entry, const char* member, const std::string& where) {
    const auto it = entry.find(member);
    if (it == entry.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        throw TextError(where + ": \"" + member + "\" must be a non-empty string");
    return it->get<std::string>();
}

}  // namespace

// Fills a local object and returns it only when every check has passed, so a throw never hands the
// caller a half-loaded set.
LocalizationTables LocalizationTables::LoadFolder(const std::filesystem::path& folder) {
    const std::filesystem::path listPath = folder / "languages.json";
    const std::string source = listPath.string();
    const Json list = ParseJson(ReadFile(listPath), source);
    // The order of these tests matters: indexing a const JSON object by an absent key is undefined
    // behaviour, so contains() has to come before the lookup.
    if (!list.is_object() || !list.contains("languages") || !list["languages"].is_array())
        throw TextError(source + ": expected an object with a \"languages\" array");
    const Json& entries = list["languages"];
    if (entries.empty()) throw TextError(source + ": \"languages\" is empty");

    LocalizationTables tables;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string where = source + ": languages[" + std::to_string(i) + "]";
        const Json& entry = entries[i];
        if (!entry.is_object()) throw TextError(where + ": expected an object");
        LanguageInfo language;
        language.code = RequireString(entry, "code", where);
        language.displayName = RequireString(entry, "name", where);
        language.font = RequireString(entry, "font", where);
        // The code names a file in the folder, so it may not carry path characters.
        if (!IsValidCode(language.code))
            throw TextError(where + ": \"code\" must be lower-case letters, digits, '_' or '-'");
        // This has to be caught here, because AddLanguage takes a known code as a replacement and
        // would overwrite the earlier entry without an error.
        if (tables.IndexOf(language.code) >= 0)
            throw TextError(where + ": language \"" + language.code + "\" is listed twice");
        const std::filesystem::path tablePath = folder / (language.code + ".json");
        tables.AddLanguage(language, ReadFile(tablePath), tablePath.string());
    }
    // Checked after the loop because the fallback may stand anywhere in the list.
    if (tables.IndexOf(kFallbackLanguage) < 0)
        throw TextError(source + ": the list must include \"" + std::string(kFallbackLanguage) +
                        "\", the fallback for missing texts");
    tables.selected_ = 0;
    return tables;
}

// The new table is parsed and checked in full before any member changes, so bad text throws and
// leaves the loaded languages as they were. No language-changed handler is called, even when the
// selected language is the one replaced.
void LocalizationTables::AddLanguage(const LanguageInfo& language, std::string_view tableJson,
                                     const std::string& source) {
    const Json json = ParseJson(tableJson, source);
    if (!json.is_object()) throw TextError(source + ": expected an object of key to text");
    std::map<std::string, std::string, std::less<>> table;
    for (const auto& [key, value] : json.items()) {
        if (key.empty()) throw TextError(source + ": a key is empty");
        if (!value.is_string())
            throw TextError(source + ": key \"" + key + "\": the text must be a string, not " +
                            value.type_name());
        table.emplace(key, value.get<std::string>());
    }
    tables_[language.code] = std::move(table);
    // A known language keeps its position, so selected_ and indexes held by callers still mean the
    // same language.
    if (const int index = IndexOf(language.code); index >= 0) {
        languages_[static_cast<std::size_t>(index)] = language;
    } else {
        languages_.push_back(language);
        // The first language added becomes the selected one, so SelectedLanguage works from then
        // on.
        if (selected_ < 0) selected_ = 0;
    }
}

// Compares codes exactly, including case. The result indexes languages_, as selected_ does.
int LocalizationTables::IndexOf(std::string_view code) const {
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].code == code) return static_cast<int>(i);
    return -1;
}

const LanguageInfo& LocalizationTables::SelectedLanguage() const {
    if (selected_ < 0) throw TextError("Localization: no language is loaded");
    return languages_[static_cast<std::size_t>(selected_)];
}

// An unknown code is reported through the logger here; the overload that takes an index refuses a
// bad one silently.
bool LocalizationTables::SetSelectedLanguage(std::string_view code) {
    const int index = IndexOf(code);
    if (index < 0) {
        Report("Localization: language \"" + std::string(code) + "\" is not supported");
        return false;
    }
    return SetSelectedLanguage(index);
}

bool LocalizationTables::SetSelectedLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(languages_.size())) return false;
    // Choosing the current language again counts as success but calls no handlers.
    if (index == selected_) return true;
    // Set before the handlers run, so a handler that calls Get already receives texts in the new
    // language.
    selected_ = index;
    const auto snapshot = handlers_;  // handlers may subscribe or unsubscribe while we call them
    // A copy, because a handler that adds a language may reallocate languages_ and leave a
    // reference dangling.
    const LanguageInfo language = languages_[static_cast<std::size_t>(index)];
    for (const auto& [token, handler] : snapshot) handler(language);
    return true;
}

// Tokens count up from 1, so the 0 returned for an empty handler matches no entry and
// unsubscribing it does nothing.
std::uint64_t LocalizationTables::SubscribeLanguageChanged(LanguageChanged handler) {
    if (!handler) return 0;
    handlers_.emplace_back(nextToken_, std::move(handler));
    return nextToken_++;
}

void LocalizationTables::UnsubscribeLanguageChanged(std::uint64_t token) {
    std::erase_if(handlers_, [&](const auto& entry) { return entry.first == token; });
}

// A negative selection means that no language has been added, so this lookup finds no table and
// ends by returning the key.
std::string LocalizationTables::Get(std::string_view key) const {
    if (selected_ < 0) return Get(key, kFallbackLanguage);
    return Get(key, languages_[static_cast<std::size_t>(selected_)].code);
}

std::string LocalizationTables::Get(std::string_view key, std::string_view languageCode) const {
    if (const auto table = tables_.find(languageCode); table != tables_.end()) {
        // An entry whose text is empty counts as found and does not fall back to English.
        if (const auto it = table->second.find(key); it != table->second.end()) return it->second;
    }
    if (languageCode != kFallbackLanguage) {
        if (const auto table = tables_.find(kFallbackLanguage); table != tables_.end()) {
            if (const auto it = table->second.find(key); it != table->second.end()) {
                // The id joins language and key, as in "es:title", so the same key missing in two
                // languages is reported once for each.
                const std::string id = std::string(languageCode) + ":" + std::string(key);
                if (reported_.insert(id).second)
                    Report("Localization: \"" + std::string(key) + "\" is missing in " +
                           std::string(languageCode) + "; using the English text");
                return it->second;
            }
        }
    }
    // The id starts with a colon and names no language, so a key that English lacks too is
    // reported once, whichever language asked.
    if (reported_.insert(std::string(":").append(key)).second)
        Report("Localization: no text for \"" + std::string(key) + "\"");
    return std::string(key);
}

// Looks in the named language alone, with no fallback and no report.
bool LocalizationTables::Has(std::string_view key, std::string_view languageCode) const {
    const auto table = tables_.find(languageCode);
    return table != tables_.end() && table->second.find(key) != table->second.end();
}

std::string LocalizationTables::Format(std::string_view key,
                                       const std::vector<std::string>& args) const {
    return FormatText(Get(key), args);
}

// One pass from left to right: "{0}/{1}" with "3" and "10" gives "3/10". Inserted arguments are
// not scanned again, so braces inside them stay as they are.
std::string LocalizationTables::FormatText(std::string_view format,
                                           const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and not as
        // an argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out.push_back(c);
            i += 2;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            // Reads at most four digits, which keeps index at 9999 or less and clear of overflow.
            // With a fifth digit the closing brace is not found and the text stays as written.
            while (j < format.size() && j - i <= 4 && format[j] >= '0' && format[j] <= '9')
                index = index * 10 + static_cast<std::size_t>(format[j++] - '0');
            if (j > i + 1 && j < format.size() && format[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        // A brace that fails the test above is copied alone and the scan goes on right after it,
        // so "{5}" with two arguments passes through character by character.
        out.push_back(c);
        ++i;
    }
    return out;
}

const std::map<std::string, std::string, std::less<>>& LocalizationTables::Table(
    std::string_view languageCode) const {
    // Unlike Get, this has no English fallback: a language without a table throws.
    const auto it = tables_.find(languageCode);
    if (it == tables_.end())
        throw TextError("Localization: no table for \"" + std::string(languageCode) + "\"");
    return it->second;
}

void LocalizationTables::Report(const std::string& message) const {
    // Without a logger the message is dropped, but Get has already recorded its id, so a logger
    // set later will not hear of it.
    if (logger_) logger_(message);
}

}  // namespace engine
