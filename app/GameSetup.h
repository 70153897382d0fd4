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

// The content comes from the engine's run config (contentRoot).
void SetUpGame(engine::Engine& engine);
// For tests and benchmarks: sets the engine's content root and, when given, its data folder,
// then sets up the game.
void SetUpGame(engine::Engine& engine, const std::filesystem::path& contentDir,
               const std::optional<std::filesystem::path>& dataDir);
std::string FirstScenePath();

}  // namespace app
