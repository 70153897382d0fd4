#include "engine/content/ContentJson.h"

#include <charconv>
#include <cstdlib>

#include "engine/content/AtomicFile.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/GameError.h"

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
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        std::string what = e.what();
        if (auto close = what.find("] ");
            what.starts_with("[json.") && close != std::string::npos) {
            what = what.substr(close + 2);
        }
        throw GameError(display + ": invalid JSON: " + what);
    }
}

Json FloatJson(float value) {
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
            if (s.size() > 40) s = s.substr(0, 37) + "...\"";
            return s;
        }
        default:
            return value.dump();
    }
}

}  // namespace engine
