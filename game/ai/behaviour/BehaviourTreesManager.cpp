/*
 * Picks the tree asset for a character and checks that the asset's choices are filled in. The pick
 * is the shared asset itself, which a runner clones in its Set.
 */
#include "game/ai/behaviour/BehaviourTreesManager.h"

#include "engine/content/ContentLocation.h"
#include "engine/content/FieldVisitor.h"
#include "game/toolkit/CoreExtentions.h"

BehaviourTreesManager::BehaviourTree* BehaviourTreesManager::GetEnemyBehaviour() const {
    if (useRandomBehaviour) return CoreExtentions::GetRandom(enemyBehaviourTrees).Get();
    return defaultBehaviourTree.Get();
}

void BehaviourTreesManager::Fields(engine::FieldVisitor& v) {
    RuntimeScriptableSingleton::Fields(v);
    v.Field("useRandomBehaviour", useRandomBehaviour);
    v.Field("enemyBehaviourTrees", enemyBehaviourTrees);
    v.Field("defaultBehaviourTree", defaultBehaviourTree);
}

void BehaviourTreesManager::Validate(const engine::ContentLocation& where) {
    // Empty entries are refused even with the random pick off, so turning it on later cannot draw
    // one.
    for (std::size_t i = 0; i < enemyBehaviourTrees.size(); ++i) {
        if (!enemyBehaviourTrees[i]) {
            where.Fail("enemyBehaviourTrees[" + std::to_string(i) + "]", "no tree named");
        }
    }
    // The default tree is required only when it is the one used.
    if (!useRandomBehaviour && !defaultBehaviourTree) {
        where.Fail("defaultBehaviourTree", "no tree named, and the random pick is off");
    }
}
