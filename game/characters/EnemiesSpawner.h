// Fills a level with enemies from a pool at its spawn points: the points are the descendants of
// a container, reused in order when there are more enemies than points, each enemy scattered
// within spawnRadius of its point. The enemies go back to the pool when the spawner goes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Pooling::Poolers {
class SetPooler;
}
class Poolable;

class EnemiesSpawner final : public engine::Component {
public:
    engine::Ref<Pooling::Poolers::SetPooler> pool;
    // The level's tombs and death bursts, handed to every enemy spawned (a prefab cannot name
    // the scene's pools itself).
    engine::Ref<Pooling::Poolers::SetPooler> tombPool;
    engine::Ref<Pooling::Poolers::SetPooler> deathParticlesPool;
    engine::Ref<engine::Transform> spawnPointsContainer;
    float spawnRadius = 0.25f;
    bool useFixedEnemiesCount = false;
    int fixedEnemiesCount = 1;

    void Fields(engine::FieldVisitor& v) override;

    // Enemies to spawn: 3 while recording a promotional capture, else a fresh random draw from
    // the tunables' range (or the fixed count); evaluated again before every spawn.
    [[nodiscard]] int Count() const;
    [[nodiscard]] const std::vector<engine::Ref<engine::Transform>>& SpawnPoints() const {
        return spawnPoints_;
    }
    [[nodiscard]] int Spawned() const { return static_cast<int>(spawned_.size()); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<engine::Transform>> spawnPoints_;
    std::vector<engine::Ref<Poolable>> spawned_;
};
