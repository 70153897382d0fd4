// The app's one call to bring up content: sets the content root, installs the JSON scene source
// into the running engine's SceneManager, and indexes assets and prefabs (so that a duplicate
// asset name fails at start-up). Call after the Engine is created and the game's component and
// asset types are registered.
#pragma once

#include <filesystem>

namespace engine {

class ContentBoot {
public:
    static void Start(const std::filesystem::path& contentRoot);
};

}  // namespace engine
