// The automation script parser's fuzz entry (declared in LoaderEntries.h), apart from the engine
// loaders' entries because the script runner links the whole game.
#include <stdexcept>
#include <string>

#include "app/ScriptRunner.h"
#include "fuzz/LoaderEntries.h"

namespace fuzzing {

std::string CheckScriptInput(const uint8_t* data, size_t size) {
    try {
        (void)app::ParseScript(std::string(reinterpret_cast<const char*>(data), size), "s.txt");
    } catch (const app::ScriptError& e) {
        if (std::string(e.what()).empty()) return "script: an error without a message";
    } catch (const std::exception& e) {
        return std::string("script: unexpected exception: ") + e.what();
    }
    return {};
}

}  // namespace fuzzing
