// Where content is read from.
//
// The content root (the folder holding scenes/, prefabs/, assets/, resources/) is set by the app
// at start-up; tests point it at BRISKO_CONTENT_DIR or a temporary folder. It resets with the
// engine. (Where the game's persistent data goes is the run's data folder, RunConfig.)
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class ContentPaths {
public:
    static void SetContentRoot(std::filesystem::path root);
    // The content root; an error when none was set.
    [[nodiscard]] static const std::filesystem::path& ContentRoot();
    [[nodiscard]] static bool HasContentRoot();

    // "content/scenes/First.json" for a file under the content root, as error lines show it.
    [[nodiscard]] static std::string DisplayPath(const std::filesystem::path& file);

    // The file at `relative` under the content root. A GameError naming `relative` when it is
    // absolute, climbs out with "..", or leads out of the root through a symbolic link: content
    // names files inside the content folder only.
    [[nodiscard]] static std::filesystem::path ConfinedFile(const std::string& relative);
};

}  // namespace engine
