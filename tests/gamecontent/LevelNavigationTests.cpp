// Every level scene bakes a navigation mesh from its own colliders: the spawn point, every
// character and spawn point, every pickup and both pads of every teleport pair stand on it and
// are reached from the spawn point, while the dog house and the obstacles are cut out of it.
// The scenes are built without activating them, so no gameplay runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/Portal.h"
#include "tests/support/BuiltLevels.h"
#include "tests/support/LevelScenes.h"

namespace {

using engine::GameObject;
using engine::Vector3;

TEST(LevelNavigation, EveryLevelBakesAMeshItsCharactersStandOnAndObstaclesAreCutOut) {
    engine::Engine engine;
    app::SetUpGame(engine, BRISKO_CONTENT_DIR, std::nullopt);
    std::vector<std::string> found = test_support::ForEachBuiltLevel([](GameObject& root) {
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
        // Pickups lie where the user's character can walk to them.
        if (engine::Transform* pickups = root.transform().Find("Pickups")) {
            for (engine::Transform* p : pickups->children()) {
                const Vector3 at = p->position();
                EXPECT_TRUE(nav.SamplePosition(at, hit, 1.0f, engine::kNavAllAreas))
                    << p->gameObject().GetName() << " is off the walkable floor";
                EXPECT_GE(nav.PathLength(spawn, at, engine::kNavWalkableArea), 0.0f)
                    << p->gameObject().GetName() << " is not reachable from the spawn point";
            }
        }
        // Teleport pads come in pairs that lead to each other, both ends on reachable floor.
        for (Portal* pad : root.GetComponentsInChildren<Portal>(true)) {
            const std::string name = pad->gameObject().GetName();
            ASSERT_NE(pad->target.Get(), nullptr) << name << " has no partner";
            EXPECT_NE(pad->target.Get(), pad) << name << " leads to itself";
            EXPECT_EQ(pad->target->target.Get(), pad) << name << "'s partner leads elsewhere";
            const Vector3 at = pad->transform().position();
            EXPECT_TRUE(nav.SamplePosition(at, hit, 0.3f, engine::kNavAllAreas))
                << name << " is off the walkable floor";
            EXPECT_GE(nav.PathLength(spawn, at, engine::kNavWalkableArea), 0.0f)
                << name << " is not reachable from the spawn point";
        }
        // The house and the obstacles inside the walls are not walkable where they stand.
        EXPECT_FALSE(nav.SamplePosition(root.transform().Find("DogHouse")->position(), hit, 0.3f,
                                        engine::kNavAllAreas));
        for (engine::Transform* o : root.transform().Find("Obstacles")->children()) {
            if (!o->gameObject().GetComponent<engine::Collider>()) continue;
            EXPECT_FALSE(nav.SamplePosition(o->position(), hit, 0.2f, engine::kNavAllAreas))
                << o->gameObject().GetName();
        }
    });
    // Every level scene on disk is in the shipped list (else it is never played) and back.
    std::vector<std::string> listed = LevelScenes::Shipped().All();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(found, listed);
}

}  // namespace
