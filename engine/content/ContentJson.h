// The JSON document type of content files (members keep their file order) and reading a content
// file with errors that name it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses a content file; GameError "<display path>: <reason>" when it is missing, unreadable or
// not valid JSON.
Json ReadContentJson(const std::filesystem::path& file);

// Parses JSON text; on any parser failure gives null and sets `why` to the position and the
// reason in plain words ("line 2, column 7: the number 1e999 is too large"), else clears it.
Json ParseJsonText(std::string_view text, std::string& why);

// A float as the shortest decimal that reads back as the same float (0.1, not
// 0.10000000149011612), so that files stay readable and a write/read round trip is exact.
Json FloatJson(float value);

// A short text of a JSON value for error lines ("1.5", "\"abc\"", "an object").
std::string DescribeJson(const Json& value);

}  // namespace engine
