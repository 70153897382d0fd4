// Where in the content a value came from, for error lines that name the file, the object path,
// the component and the field:
//   content/scenes/First.json: object "Canvas/Main/Play": component "Button": field "onClick": ...
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct ContentLocation {
    std::string file;       // as ContentPaths::DisplayPath shows it
    std::string object;     // object path inside the file; empty for an asset file
    std::string component;  // registered component type; empty when the value is not a field

    // The line's prefix up to and including `field` (when given), without the trailing ": ".
    [[nodiscard]] std::string Describe(std::string_view field = {}) const;
    // Throws GameError "<Describe(field)>: <what>".
    [[noreturn]] void Fail(std::string_view field, std::string_view what) const;
};

}  // namespace engine
