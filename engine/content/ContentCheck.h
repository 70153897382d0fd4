// Loads every piece of content to find its errors up front: every scene file is built into a
// scene that is never activated (so no hook runs) and destroyed again, every prefab template is
// built and every asset is loaded. For the game's content test, with the game's types
// registered and ContentBoot done.
#pragma once

#include <string>
#include <vector>

namespace engine {

class ContentCheck {
public:
    // The error message of each file that fails; empty when everything loads.
    [[nodiscard]] static std::vector<std::string> CheckAll();
    // "scenes/First" for content/scenes/First.json, sorted.
    [[nodiscard]] static std::vector<std::string> ScenePaths();
};

}  // namespace engine
