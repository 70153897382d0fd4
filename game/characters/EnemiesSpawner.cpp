/*
 * Takes enemies out of a pool when the level starts, scatters them around the spawn points and
 * remembers them so that OnDestroy can give them back. Start gathers the points first, then sets
 * an enemy's position, tomb pool and burst pool before switching its object on, so they are in
 * place when it is enabled. Count drives the loop and is asked again on every pass, so the total
 * is not fixed in advance.
 */
#include "game/characters/EnemiesSpawner.h"

#include <cmath>
#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/DeadParticles.h"
#include "game/gameplay/Killable.h"
#include "game/toolkit/pool/Poolable.h"
#include "game/toolkit/pool/SetPooler.h"

void EnemiesSpawner::Fields(engine::FieldVisitor& v) {
    v.Field("pool", pool);
    v.Field("tombPool", tombPool);
    v.Field("deathParticlesPool", deathParticlesPool);
    v.Field("spawnPointsContainer", spawnPointsContainer);
    v.Field("spawnRadius", spawnRadius);
    v.Field("useFixedEnemiesCount", useFixedEnemiesCount);
    v.Field("fixedEnemiesCount", fixedEnemiesCount);
}

int EnemiesSpawner::Count() const {
    if (!GeneralGameplayManager::IsInitialized())
        return useFixedEnemiesCount ? fixedEnemiesCount : 6;
    const GeneralGameplayManager& tunables = GeneralGameplayManager::Instance();
    if (tunables.isRecordingVideo) return 3;
    if (!useFixedEnemiesCount) {
        return engine::Random::Range(tunables.enemiesToSpawn.x, tunables.enemiesToSpawn.y);
    }
    return fixedEnemiesCount;
}

void EnemiesSpawner::Start() {
    spawnPoints_.clear();
    if (engine::Transform* container = spawnPointsContainer.Get()) {
        for (engine::Transform* t :
             container->gameObject().GetComponentsInChildren<engine::Transform>(true)) {
            // The search can return the container's own transform too, which is not a spawn point.
            if (t != container) spawnPoints_.emplace_back(t);
        }
    }
    Pooling::Poolers::SetPooler* pooler = pool.Get();
    // A spawner without a pool quietly spawns nothing; one with a pool but no points throws.
    if (!pooler) return;
    if (spawnPoints_.empty()) {
        throw engine::GameError("EnemiesSpawner on \"" + gameObject().GetPath() +
                                "\": no spawn point below its container");
    }
    // With a random count, draws of 5, 4, 6 and 3 give three enemies: 0 < 5, 1 < 4 and 2 < 6 pass,
    // then 3 < 3 ends the loop.
    for (int i = 0; i < Count(); ++i) {
        engine::Transform* point =
            spawnPoints_[static_cast<std::size_t>(i) % spawnPoints_.size()].Get();
        Poolable* enemy = pooler->Dequeue();
        if (!enemy || !point) break;
        spawned_.emplace_back(enemy);
        // A uniform point inside the unit circle.
        const float angle = engine::Random::Range(0.0f, 6.2831853f);
        // The square root evens out the density: a draw of 0.25 gives radius 0.5, which encloses a
        // quarter of the circle's area. Without it enemies would crowd the centre.
        const float radius = std::sqrt(engine::Random::Value());
        const engine::Vector3 offset(std::cos(angle) * radius * spawnRadius, 0,
                                     std::sin(angle) * radius * spawnRadius);
        enemy->transform().SetPosition(point->position() + offset);
        if (auto* killable = enemy->GetComponent<Killable>(); killable && tombPool) {
            killable->tombPool = tombPool;
        }
        if (auto* burst = enemy->GetComponent<DeadParticles>(); burst && deathParticlesPool) {
            burst->pool = deathParticlesPool;
        }
        enemy->gameObject().SetActive(true);
    }
}

void EnemiesSpawner::OnDestroy() {
    Pooling::Poolers::SetPooler* pooler = pool.Get();
    for (const auto& ref : spawned_) {
        Poolable* enemy = ref.Get();
        // An enemy already back in the pool is skipped, so it is not queued twice.
        if (pooler && enemy && !enemy->IsPooled()) pooler->Enqueue(enemy);
    }
    spawned_.clear();
}
