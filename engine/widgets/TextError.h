// The error raised by the text and localization code for content faults: a missing font file, a
// glyph that cannot fit an atlas page, a malformed localization table. The message names the file
// and, where there is one, the key. It is a std::runtime_error so that the app's top level, which
// catches the engine's errors, reports it the same way.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class TextError : public std::runtime_error {
public:
    explicit TextError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
