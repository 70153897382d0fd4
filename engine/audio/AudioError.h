// The error of the audio layer: bad sound bank data, an unknown event or bus path, a sound file
// that does not decode. It derives from std::runtime_error so the app's top level reports it
// like every other content error; the message names the file and the entry at fault.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class AudioError : public std::runtime_error {
public:
    explicit AudioError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
