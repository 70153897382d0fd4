/*
 * Runs each scene, prefab template and asset through its normal loading path and collects the
 * message of every GameError thrown. Each item has its own try block, so one broken file does not
 * hide errors in the next; exceptions of other types still reach the caller.
 */
#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/JsonSceneSource.h"
#include "engine/content/Prefabs.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

std::vector<std::string> ContentCheck::ScenePaths() {
    std::vector<std::string> out;
    const std::filesystem::path folder = ContentPaths::ContentRoot() / "scenes";
    std::error_code ec;
    // A missing scenes folder gives an empty list, not an error; the error_code overload does not
    // throw.
    if (!std::filesystem::is_directory(folder, ec)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        // Root-relative without the extension: scenes/menu/Main.json becomes "scenes/menu/Main".
        std::filesystem::path relative = e.path().lexically_relative(ContentPaths::ContentRoot());
        relative.replace_extension();
        out.push_back(relative.generic_string());
    }
    // Directory iteration has no specified order, so sorting keeps the list, and the error order
    // in CheckAll, stable.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> ContentCheck::CheckAll() {
    std::vector<std::string> errors;
    JsonSceneSource source;
    for (const std::string& path : ScenePaths()) {
        try {
            auto prepared = source.Prepare(path);
            Scene scene(SceneManager::NameFromPath(path), path);  // never loaded
            source.Build(scene, *prepared);
            const auto roots = scene.GetRootGameObjects();
            for (GameObject* root : roots) DestroyImmediate(*root);
        } catch (const GameError& e) {
            errors.emplace_back(e.what());
        }
    }
    for (const std::string& name : Prefabs::Names()) {
        try {
            // The result is dropped; the call is made for the GameError it may throw.
            Prefabs::Template(name);
        } catch (const GameError& e) {
            errors.emplace_back(e.what());
        }
    }
    for (const std::string& name : AssetDatabase::Names()) {
        try {
            AssetDatabase::LoadAsset(name);
        } catch (const GameError& e) {
            errors.emplace_back(e.what());
        }
    }
    return errors;
}

}  // namespace engine
