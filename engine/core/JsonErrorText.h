// Plain-words text for a failure of the JSON parser: what is wrong and where, without the parser's
// internal ids or raw bytes, so every loader can put it after the file's name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// `what` is the parser exception's message, `text` the parsed text and `byte` the parser's
// 1-based position of the last byte read (0 when the failure carries none, as a number
// overflow does). Gives "line L, column C: <reason>".
std::string JsonErrorText(std::string_view what, std::string_view text, std::size_t byte);

// "line L, column C" of the byte at 0-based `offset` in `text`.
std::string LineAndColumn(std::string_view text, std::size_t offset);

}  // namespace engine
