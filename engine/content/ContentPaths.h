// Where content is read from.
//
// The content root (the folder holding scenes/, prefabs/, assets/, resources/) is the running
// engine's RunConfig::contentRoot: main makes it from --content-dir (or the built-in content
// folder), and tests set it on the engine they made (or hand it to ContentBoot::Start). It goes
// with the engine. (Where the game's persistent data goes is the run's data folder, RunConfig.)
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class ContentPaths {
public:
    // The running engine's content root, normalised; an error when no engine is running or its
    // config names none.
    [[nodiscard]] static std::filesystem::path ContentRoot();
    [[nodiscard]] static bool HasContentRoot();

    // "content/scenes/First.json" for a file under the content root, as error lines show it.
    [[nodiscard]] static std::string DisplayPath(const std::filesystem::path& file);

    // The file at `relative` under the content root. A GameError naming `relative` when it is
    // absolute, climbs out with "..", or leads out of the root through a symbolic link: content
    // names files inside the content folder only.
    [[nodiscard]] static std::filesystem::path ConfinedFile(const std::string& relative);
};

}  // namespace engine
