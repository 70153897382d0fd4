// The one exception type of the engine and the game: programming and content errors carry the
// exact message the game defines, and they are not caught inside the game. The app's top level
// catches them, logs the message and exits non-zero.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
