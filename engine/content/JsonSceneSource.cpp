/*
 * Loads a scene in two steps: Prepare parses and checks the file without touching the scene, and
 * Build creates the objects from the parsed definitions. Surviving roots are moved later, by a
 * one-time sceneLoaded handler.
 */
#include "engine/content/JsonSceneSource.h"

#include <memory>

#include "engine/content/ContentPaths.h"
#include "engine/content/ObjectDefinition.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
struct PreparedScene final : SceneSource::Prepared {
    std::shared_ptr<const ObjectFile> file;
};
}  // namespace

std::filesystem::path JsonSceneSource::FileFor(const std::string& path) {
    std::string relative = path;
    // Both spellings meet here: "content/scenes/First.json" loses its first 8 characters,
    // "scenes/First" gains ".json", and each gives "scenes/First.json".
    if (relative.starts_with("content/")) relative = relative.substr(8);
    if (!relative.ends_with(".json")) relative += ".json";
    return ContentPaths::ConfinedFile(relative);
}

std::unique_ptr<SceneSource::Prepared> JsonSceneSource::Prepare(const std::string& path) {
    auto prepared = std::make_unique<PreparedScene>();
    prepared->file = ParseSceneFile(FileFor(path));
    return prepared;
}

void JsonSceneSource::Build(Scene& scene, Prepared& prepared) {
    // The cast requires an object made by this class's Prepare. The builder keeps pointers into
    // the file until Finish, so `prepared` must outlive that call.
    auto& file = *static_cast<PreparedScene&>(prepared).file;
    ObjectTreeBuilder builder;
    try {
        for (const ObjectDefinition& def : file.objects) {
            builder.Create(def, file, scene, nullptr, {&scene, nullptr});
        }
        builder.Finish();
    } catch (...) {
        builder.Abandon();
        throw;
    }
    if (builder.Surviving().empty()) return;
    // Moved once the scene is active: objects of the surviving scene are live at once, and
    // moving them earlier would take them out of the scene's activation.
    auto token = std::make_shared<EventToken>();
    // The token is shared because the handler is created before Subscribe returns: a captured copy
    // would still hold the empty token and could not unsubscribe.
    Scene* target = &scene;
    *token = SceneManager::sceneLoaded().Subscribe(
        [token, target, surviving = builder.Surviving()](Scene& loaded) {
            if (&loaded != target) return;
            for (const auto& object : surviving) {
                if (GameObject* o = object.Get()) DontDestroyOnLoad(*o);
            }
            SceneManager::sceneLoaded().Unsubscribe(*token);
        });
}

}  // namespace engine
