// Makes the nearest of the character's chase targets (itself included) the one the others flee
// from. Fails when there is no target, or the nearest one cannot be made the flee target.
#pragma once

#include "engine/core/Transform.h"
#include "game/ai/behaviour/ActionNode.h"
#include "game/toolkit/IGetNavAgentTargets.h"

class SetClosestChaseTargetAsEvadeTarget
    : public BehaviourTreeSystem::Runtime::Core::NodeOf<
          SetClosestChaseTargetAsEvadeTarget, BehaviourTreeSystem::Runtime::Core::ActionNode> {
public:
    IGetNavAgentTargets* _getNavAgentTargets = nullptr;
    engine::Transform* _transform = nullptr;

    void Initialize() override {
        GetComponent(_transform);
        GetComponent(_getNavAgentTargets);
    }
    void OnStart() override {}
    void OnStop() override {}
    State Execution() override;
};
