// Every level scene bakes a navigation mesh from its own colliders: the spawn point and every
// character stand on it and reach one another, while the dog house and the obstacles are cut
// out of it. The scenes are built without activating them, so no gameplay runs.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSetup.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/JsonSceneSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/Collider.h"

namespace {

using engine::GameObject;
using engine::Vector3;

TEST(LevelNavigation, EveryLevelBakesAMeshItsCharactersStandOnAndObstaclesAreCutOut) {
    engine::Engine engine;
    app::SetUpGame(engine, BRISKO_CONTENT_DIR, std::nullopt);
    engine::JsonSceneSource source;
    int levels = 0;
    for (const std::string& path : engine::ContentCheck::ScenePaths()) {
        if (path.find("scenes/levels/") == std::string::npos) continue;
        SCOPED_TRACE(path);
        ++levels;
        auto prepared = source.Prepare(path);
        engine::Scene scene(engine::SceneManager::NameFromPath(path), path);
        source.Build(scene, *prepared);
        GameObject& root = *scene.GetRootGameObjects().at(0);
        auto* surface = root.GetComponent<engine::NavMeshSurface>();
        ASSERT_NE(surface, nullptr);
        engine::NavBuildInput input;
        surface->Gather(input, true);
        EXPECT_FALSE(input.obstacles.empty());
        engine::NavigationWorld nav;
        nav.Bake(input, surface->settings);
        ASSERT_TRUE(nav.HasMesh());

        engine::NavMeshHit hit;
        const Vector3 spawn = root.transform().Find("Spawn")->position();
        ASSERT_TRUE(nav.SamplePosition(spawn, hit, 1.0f, engine::kNavAllAreas));
        // The characters standing in the level and the points enemies are spawned at.
        std::vector<engine::Transform*> places = root.transform().Find("Characters")->children();
        if (engine::Transform* points = root.transform().Find("EnemiesSpawner/SpawnPoints")) {
            places.insert(places.end(), points->children().begin(), points->children().end());
        }
        for (engine::Transform* c : places) {
            const Vector3 p = c->position();
            EXPECT_TRUE(nav.SamplePosition(p, hit, 1.0f, engine::kNavAllAreas))
                << c->gameObject().GetName();
            EXPECT_GE(nav.PathLength(spawn, p, engine::kNavWalkableArea), 0.0f)
                << c->gameObject().GetName() << " is not reachable from the spawn point";
        }
        // The house and the obstacles inside the walls are not walkable where they stand.
        EXPECT_FALSE(nav.SamplePosition(root.transform().Find("DogHouse")->position(), hit, 0.3f,
                                        engine::kNavAllAreas));
        for (engine::Transform* o : root.transform().Find("Obstacles")->children()) {
            if (!o->gameObject().GetComponent<engine::Collider>()) continue;
            EXPECT_FALSE(nav.SamplePosition(o->position(), hit, 0.2f, engine::kNavAllAreas))
                << o->gameObject().GetName();
        }
        const auto roots = scene.GetRootGameObjects();
        for (GameObject* r : roots) engine::DestroyImmediate(*r);
    }
    EXPECT_EQ(levels, 6);
}

}  // namespace
