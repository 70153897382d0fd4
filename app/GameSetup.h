// Wires the game into an engine: content, the game's component and asset types, and the
// start-up hooks, in the order the game starts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

void SetUpGame(engine::Engine& engine, const std::filesystem::path& contentDir,
               const std::optional<std::filesystem::path>& dataDir);
std::string FirstScenePath();

}  // namespace app
