// The settings of one run of the program, made by main from its command line and handed to the
// engine when it is made; everything else reads them from the engine (Engine::config()).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

struct RunConfig {
    // Folder of the save file, the preferences and the analytics log; empty for the default
    // folder (see DataFolder()).
    std::filesystem::path dataFolder;
    // Folder of the game's content (scenes/, prefabs/, assets/, resources/).
    std::filesystem::path contentRoot;
    std::uint64_t seed = 1;
    // The fixed frame time of a headless run, in seconds.
    double frameTime = 1.0 / 60.0;
    // The window's size in screen units; in a headless run the virtual screen's.
    int screenWidth = 540;
    int screenHeight = 960;
    // A second file that every analytics and attribution call is written to, one JSON object a
    // line.
    std::optional<std::filesystem::path> eventsFile;
    bool headless = false;

    // The data folder: dataFolder when set, else $XDG_DATA_HOME/brisko, else
    // ~/.local/share/brisko (not created here). A relative $XDG_DATA_HOME is ignored, as the XDG
    // base directory rules require. A GameError when none of them names a folder.
    [[nodiscard]] std::filesystem::path DataFolder() const;
};

}  // namespace engine
