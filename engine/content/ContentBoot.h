// The app's one call to bring up content: installs the JSON scene source into the running
// engine's SceneManager and indexes the assets and prefabs of the engine's content root
// (RunConfig::contentRoot), so that a duplicate asset name fails at start-up. Call after the
// Engine is created and the game's component and asset types are registered.
#pragma once

#include <filesystem>

namespace engine {

class ContentBoot {
public:
    static void Start();
    // For tests and tools: makes `contentRoot` the running engine's content root, then Start().
    static void Start(const std::filesystem::path& contentRoot);
};

}  // namespace engine
