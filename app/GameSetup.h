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

// The content comes from the engine's run config (contentRoot); the engine was made with its
// services (engine::EngineServices::Make).
void SetUpGame(engine::Engine& engine);
// For tests and benchmarks, on an engine made bare: sets the engine's content root and, when
// given, its data folder, makes the run's services from that config, then sets up the game.
void SetUpGame(engine::Engine& engine, const std::filesystem::path& contentDir,
               const std::optional<std::filesystem::path>& dataDir);
std::string FirstScenePath();

}  // namespace app
