// Where content is read from and where the game's persistent data is written.
//
// The content root (the folder holding scenes/, prefabs/, assets/, resources/) is set by the app
// at start-up; tests point it at BRISKO_CONTENT_DIR or a temporary folder. The data folder is
// $XDG_DATA_HOME/brisko, else ~/.local/share/brisko, unless the app overrides it (--data-dir).
// Nothing here creates the data folder: it comes into being with the first file written to it.
// Both settings reset with the engine.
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

    // An empty path goes back to the default folder.
    static void SetDataFolder(std::filesystem::path folder);
    // The data folder (not created here). A relative $XDG_DATA_HOME is ignored, as the XDG base
    // directory rules require.
    [[nodiscard]] static std::filesystem::path DataFolder();
};

}  // namespace engine
