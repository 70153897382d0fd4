/*
 * Turns content-relative names into file paths, and file paths back into display names, both
 * against the root held in the running engine's config. Nothing is cached here, so a changed root
 * applies from the next call.
 */
#include "engine/content/ContentPaths.h"

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"

namespace engine {

std::filesystem::path ContentPaths::ContentRoot() {
    if (!HasContentRoot()) throw GameError("The content folder has not been set");
    return Engine::Current().config().contentRoot.lexically_normal();
}

bool ContentPaths::HasContentRoot() {
    return Engine::HasCurrent() && !Engine::Current().config().contentRoot.empty();
}

std::string ContentPaths::DisplayPath(const std::filesystem::path& file) {
    if (HasContentRoot()) {
        // With root /g/content, /g/content/a.json gives a.json and shows as content/a.json, while
        // /g/b.json gives ../b.json and keeps its own path.
        const auto relative = file.lexically_normal().lexically_relative(ContentRoot());
        if (!relative.empty() && *relative.begin() != "..") {
            return "content/" + relative.generic_string();
        }
    }
    return file.generic_string();
}

std::filesystem::path ContentPaths::ConfinedFile(const std::string& relative) {
    const std::filesystem::path p(relative);
    const auto fail = [&](const std::string& why) {
        throw GameError("content path \"" + relative + "\": " + why);
    };
    if (relative.empty()) fail("is empty");
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        fail("must be relative to the content folder");
    }
    // Parts are compared before any normalising, so even a/../b.json is refused.
    for (const auto& part : p) {
        if (part == "..") fail("must not leave the content folder (\"..\")");
    }
    const std::filesystem::path root = ContentRoot();
    const std::filesystem::path file = root / p;
    // Symbolic links inside the folder are fine as long as the file they reach is inside too.
    std::error_code ec;
    // The root is resolved as well as the file; otherwise a root reached through a link would make
    // its own files look outside.
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, ec);
    if (ec) return file;
    const std::filesystem::path realFile = std::filesystem::weakly_canonical(file, ec);
    if (ec) return file;
    const auto inside = realFile.lexically_relative(realRoot);
    if (inside.empty() || *inside.begin() == "..") {
        fail("leads out of the content folder through a symbolic link");
    }
    return file;
}

}  // namespace engine
