// The game's own content: every scene, prefab and asset under content/ loads with the game's
// types and resolves every reference, and the initializer lists only settings-asset singletons.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameSetup.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "game/bases/RuntimeScriptableSingletonInitializer.h"

namespace {

TEST(GameContent, EverySceneAndPrefabAndAssetLoads) {
    engine::Engine engine;
    app::SetUpGame(engine, BRISKO_CONTENT_DIR, std::nullopt);
    const auto errors = engine::ContentCheck::CheckAll();
    for (const auto& e : errors) ADD_FAILURE() << e;
    EXPECT_FALSE(engine::ContentCheck::ScenePaths().empty());
}

TEST(GameContent, InitializerListsEverySettingsAssetOnce) {
    engine::Engine engine;
    app::SetUpGame(engine, BRISKO_CONTENT_DIR, std::nullopt);
    auto* init = engine::Resources::Load<RuntimeScriptableSingletonInitializer>(
        RuntimeScriptableSingletonInitializer::DefaultFileName);
    ASSERT_NE(init, nullptr);
    std::set<std::string> seen;
    for (const auto& element : init->elements) {
        ASSERT_TRUE(element) << "a listed asset is missing";
        EXPECT_TRUE(seen.insert(element->GetName()).second)
            << element->GetName() << " is listed twice";
    }
}

}  // namespace
