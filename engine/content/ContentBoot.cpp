/*
 * Brings content up in one sequence, with the path overload storing its root and then running the
 * plain one.
 */
#include "engine/content/ContentBoot.h"

#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonSceneSource.h"
#include "engine/content/Prefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace engine {

void ContentBoot::Start() {
    SceneManager::SetSource(std::make_shared<JsonSceneSource>());
    AssetDatabase::Index();
    Prefabs::Index();
}

void ContentBoot::Start(const std::filesystem::path& contentRoot) {
    // Set before Start(), because indexing uses the root in the config.
    Engine::Current().config().contentRoot = contentRoot;
    Start();
}

}  // namespace engine
