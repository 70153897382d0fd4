/*
 * Settles where a run's files live by taking the first usable choice: explicit setting, then
 * environment.
 */
#include "engine/core/RunConfig.h"

#include <cstdlib>

#include "engine/core/GameError.h"

namespace engine {

std::filesystem::path RunConfig::DataFolder() const {
    if (!dataFolder.empty()) return dataFolder;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset; the null test comes first because the
    // others read through the pointer.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "brisko";
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        throw GameError("No data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)");
    }
    return std::filesystem::path(home) / ".local" / "share" / "brisko";
}

}  // namespace engine
