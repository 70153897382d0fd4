// The JSON document type of content files (members keep their file order) and reading a content
// file with errors that name it.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses a content file; GameError "<display path>: <reason>" when it is missing, unreadable or
// not valid JSON.
Json ReadContentJson(const std::filesystem::path& file);

// A float as the shortest decimal that reads back as the same float (0.1, not
// 0.10000000149011612), so that files stay readable and a write/read round trip is exact.
Json FloatJson(float value);

// A short text of a JSON value for error lines ("1.5", "\"abc\"", "an object").
std::string DescribeJson(const Json& value);

}  // namespace engine
