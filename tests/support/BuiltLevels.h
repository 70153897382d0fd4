// Every level scene of the content built, one at a time and without activating it (so no
// gameplay runs), for content tests that look at what the levels hold. Needs the game set up
// (app::SetUpGame) on a live engine.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "engine/content/JsonSceneSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace test_support {

// Hands each level's root object to `check` (a failed assertion in it ends that level's look
// only); the level's objects are destroyed before the next is built. Returns the paths built.
template <class Check>
std::vector<std::string> ForEachBuiltLevel(Check&& check) {
    engine::JsonSceneSource source;
    std::vector<std::string> built;
    for (const std::string& path : engine::ContentCheck::ScenePaths()) {
        if (path.find("scenes/levels/") == std::string::npos) continue;
        SCOPED_TRACE(path);
        built.push_back(path);
        auto prepared = source.Prepare(path);
        engine::Scene scene(engine::SceneManager::NameFromPath(path), path);
        source.Build(scene, *prepared);
        check(*scene.GetRootGameObjects().at(0));
        for (engine::GameObject* r : scene.GetRootGameObjects()) engine::DestroyImmediate(*r);
    }
    return built;
}

}  // namespace test_support
