// The settings asset that chooses the behaviour tree a computer-driven character gets each time
// it is enabled: a random one of the enemies' trees, or the default tree.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/ai/behaviour/BehaviourTree.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"

class BehaviourTreesManager : public RuntimeScriptableSingleton<BehaviourTreesManager> {
public:
    using BehaviourTree = BehaviourTreeSystem::Runtime::Core::BehaviourTree;

    bool useRandomBehaviour = true;
    std::vector<engine::Ref<BehaviourTree>> enemyBehaviourTrees;
    engine::Ref<BehaviourTree> defaultBehaviourTree;

    // A uniformly random entry of enemyBehaviourTrees ("List is empty" when there is none) with
    // useRandomBehaviour, else defaultBehaviourTree (null when the asset names none).
    [[nodiscard]] BehaviourTree* GetEnemyBehaviour() const;

    void Fields(engine::FieldVisitor& visitor) override;
    // The tree in use must exist: no empty entries among the enemies' trees, and a default tree
    // when the random pick is off.
    void Validate(const engine::ContentLocation& where) override;
};
