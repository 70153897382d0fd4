#include "engine/content/ContentPaths.h"

#include <cstdlib>

#include "engine/core/GameError.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {
Static<std::filesystem::path> g_contentRoot;
Static<std::filesystem::path> g_dataFolder;
}  // namespace

void ContentPaths::SetContentRoot(std::filesystem::path root) {
    g_contentRoot = root.lexically_normal();
}

const std::filesystem::path& ContentPaths::ContentRoot() {
    if (g_contentRoot->empty()) throw GameError("The content folder has not been set");
    return *g_contentRoot;
}

bool ContentPaths::HasContentRoot() {
    return !g_contentRoot->empty();
}

std::string ContentPaths::DisplayPath(const std::filesystem::path& file) {
    if (!g_contentRoot->empty()) {
        const auto relative = file.lexically_normal().lexically_relative(*g_contentRoot);
        if (!relative.empty() && *relative.begin() != "..") {
            return "content/" + relative.generic_string();
        }
    }
    return file.generic_string();
}

void ContentPaths::SetDataFolder(std::filesystem::path folder) {
    g_dataFolder = std::move(folder);
}

std::filesystem::path ContentPaths::DataFolder() {
    if (!g_dataFolder->empty()) return *g_dataFolder;
    const char* xdg = std::getenv("XDG_DATA_HOME");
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
