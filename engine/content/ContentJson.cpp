/*
 * Turns content files and text into Json and words the errors for people. ReadContentJson reads
 * the file, hands the text to ParseJsonText and puts the file's display path before whatever
 * reason comes back.
 */
#include "engine/content/ContentJson.h"

#include <charconv>
#include <cstdlib>

#include "engine/content/AtomicFile.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/GameError.h"
#include "engine/core/JsonErrorText.h"

namespace engine {

Json ReadContentJson(const std::filesystem::path& file) {
    const std::string display = ContentPaths::DisplayPath(file);
    std::string text, error;
    switch (ReadWholeFile(file, text, error)) {
        case ReadStatus::Ok:
            break;
        case ReadStatus::Missing:
            throw GameError(display + ": file not found");
        case ReadStatus::Failed:
            throw GameError(display + ": cannot be read: " + error);
    }
    std::string why;
    Json json = ParseJsonText(text, why);
    // The test is on `why`, not on the result, because the document "null" is valid and also gives
    // a null Json.
    if (!why.empty()) throw GameError(display + ": invalid JSON at " + why);
    return json;
}

Json ParseJsonText(std::string_view text, std::string& why) {
    why.clear();
    // parse_error derives from Json::exception, so its handler must stay first; only it carries a
    // byte offset from which to work out the position.
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        why = JsonErrorText(e.what(), text, e.byte);
    } catch (const Json::exception& e) {
        // Not a syntax error but a value the parser cannot hold (a number such as 1e999).
        why = JsonErrorText(e.what(), text, 0);
    }
    return Json();
}

Json FloatJson(float value) {
    // One byte is held back from to_chars for the terminator that strtod needs, as to_chars writes
    // none.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::null:
            return "null";
        case Json::value_t::string: {
            std::string s = value.dump();
            // The length counts the quotes added by dump. The cut loses the closing quote, so it
            // is put back: a 50-byte dump becomes 37 bytes plus four.
            if (s.size() > 40) s = s.substr(0, 37) + "...\"";
            return s;
        }
        default:
            return value.dump();
    }
}

}  // namespace engine
