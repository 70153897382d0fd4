// The spawner: how many it spawns (fixed, recording, a fresh draw each time), spawn points reused
// in order and scattered within the radius, a container without points, and its enemies going
// back to the pool when it goes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "engine/content/ContentBoot.h"
#include "engine/content/Prefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/EnemiesSpawner.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/toolkit/pool/PoolSetup.h"
#include "game/toolkit/pool/Poolable.h"
#include "game/toolkit/pool/SetPooler.h"
#include "tests/support/AssetFactory.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Each test gets a fresh world: a booted content folder holding one prefab, an active pool for it,
// and a container with three points. Tests then build a spawner with Spawner() and compare what it
// reports with what the pool has handed out.
class EnemiesSpawnerTest : public ::testing::Test {
protected:
    testsupport::QuietConsole quiet_;
    EnemiesSpawnerTest() {
        RegisterPoolTypes();
        // The prefab has to be on disk before the boot is pointed at this folder, because its
        // template is looked up by name further down.
        testsupport::WritePrefab(temp_.Path(), "Walker", R"([ { "type": "Poolable" } ])");
        engine::ContentBoot::Start(temp_.Path());
        tunables = testsupport::MakeSingleton<GeneralGameplayManager>("GeneralGameplayManager");

        auto& host = GameObject::Create("Pool");
        // The host stays inactive until key and prefab are set, so nothing that runs on activation
        // finds them empty.
        host.SetActive(false);
        pooler = &host.AddComponent<Pooling::Poolers::SetPooler>();
        pooler->key = "Walker";
        pooler->prefab = &engine::Prefabs::Template("Walker");
        host.SetActive(true);
        container = &GameObject::Create("SpawnPoints");
        for (int i = 0; i < 3; ++i) {
            auto& point = GameObject::Create("Point" + std::to_string(i), container->transform());
            // The points stand at x = 0, 10 and 20, far enough apart that a scatter of 0.5 cannot
            // be mistaken for a neighbouring point.
            point.transform().SetPosition({static_cast<float>(i) * 10, 0, 0});
        }
    }

    // Returns after one frame, by which time the enemies are out, so callers can read the pool
    // straight away. With fixed false, count does not decide the number spawned.
    EnemiesSpawner& Spawner(bool fixed, int count) {
        auto& object = GameObject::Create("Spawner");
        object.SetActive(false);
        auto& spawner = object.AddComponent<EnemiesSpawner>();
        spawner.pool = pooler;
        spawner.spawnPointsContainer = &container->transform();
        spawner.useFixedEnemiesCount = fixed;
        spawner.fixedEnemiesCount = count;
        spawner.spawnRadius = 0.5f;
        object.SetActive(true);
        engine.Step(1.0f / 60);
        return spawner;
    }

    // Members are destroyed in reverse order: the tunables go first, then the engine, and the
    // folder after both.
    TempFolder temp_;
    engine::Engine engine;
    std::unique_ptr<GeneralGameplayManager> tunables;
    Pooling::Poolers::SetPooler* pooler = nullptr;
    GameObject* container = nullptr;
};

TEST_F(EnemiesSpawnerTest, PointsAreReusedInOrderAndScatteredWithinTheRadius) {
    EnemiesSpawner& spawner = Spawner(true, 5);
    ASSERT_EQ(spawner.SpawnPoints().size(), 3u);
    const std::vector<Poolable*> out = pooler->Collection();
    ASSERT_EQ(out.size(), 5u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Vector3 p = out[i]->transform().position();
        // With five enemies and three points, enemies 0 and 3 belong at x = 0, 1 and 4 at x = 10,
        // and 2 at x = 20. This relies on the collection keeping spawn order.
        const Vector3 point((i % 3) * 10.0f, 0, 0);
        EXPECT_LE(std::hypot(p.x - point.x, p.z - point.z), 0.5f + 1e-4f) << i;
        EXPECT_TRUE(out[i]->gameObject().activeInHierarchy());
    }
}

TEST_F(EnemiesSpawnerTest, CountTable) {
    EnemiesSpawner& spawner = Spawner(true, 2);
    EXPECT_EQ(spawner.Spawned(), 2);
    tunables->isRecordingVideo = true;
    // Recording wins over the fixed count of 2 set above.
    EXPECT_EQ(spawner.Count(), 3);
    tunables->isRecordingVideo = false;
    // A random count is a fresh draw from [6, 10) each time it is asked.
    spawner.useFixedEnemiesCount = false;
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) ++seen[spawner.Count()];
    // The map is sorted by key, so its first and last entries are the smallest and largest draws.
    EXPECT_EQ(seen.begin()->first, 6);
    EXPECT_EQ(seen.rbegin()->first, 9);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(EnemiesSpawnerTest, RandomCountIsDrawnAgainBeforeEverySpawn) {
    // Each further enemy beyond the sixth needs a draw above the number spawned so far, so the
    // totals lean low: 6 comes out about a quarter of the time, 9 rarely.
    std::map<int, int> totals;
    for (int run = 0; run < 200; ++run) {
        EnemiesSpawner& spawner = Spawner(false, 1);
        ++totals[spawner.Spawned()];
        engine::DestroyImmediate(spawner.gameObject());
    }
    EXPECT_GE(totals.begin()->first, 6);
    EXPECT_LE(totals.rbegin()->first, 9);
    // With even draws, a total of 6 has chance 1/4, while 9 needs three passes in a row, 3/4 * 1/2
    // * 1/4 = 3/32. Over 200 runs that is about 50 against 19, a gap wide enough for a random
    // test.
    EXPECT_GT(totals[6], totals[9]);
}

TEST_F(EnemiesSpawnerTest, ItsEnemiesGoBackToThePoolWhenItGoes) {
    EnemiesSpawner& spawner = Spawner(true, 4);
    // Copied before the spawner goes, since the pool's own collection is empty afterwards.
    const std::vector<Poolable*> out = pooler->Collection();
    ASSERT_EQ(out.size(), 4u);
    engine::Destroy(spawner.gameObject());
    // Destroy takes effect at the end of the frame, so one step is needed before checking.
    engine.Step(1.0f / 60);
    for (Poolable* p : out) EXPECT_TRUE(p->IsPooled());
    EXPECT_TRUE(pooler->Collection().empty());
}

TEST_F(EnemiesSpawnerTest, AContainerWithoutPointsIsAnError) {
    // Destroying the container takes its child points along, and the member must then be pointed
    // at a new, childless one.
    engine::DestroyImmediate(*container);
    container = &GameObject::Create("Empty");
    EXPECT_THROW(
        {
            auto& object = GameObject::Create("Spawner");
            auto& spawner = object.AddComponent<EnemiesSpawner>();
            spawner.pool = pooler;
            spawner.spawnPointsContainer = &container->transform();
            engine.Step(1.0f / 60);
        },
        engine::GameError);
}

}  // namespace
