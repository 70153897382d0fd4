// Holds while the character is itself the target the others flee from (in the chase game of
// the navigation agents, the current monster).
#pragma once

#include "engine/core/Transform.h"
#include "game/ai/behaviour/ConditionalNode.h"
#include "game/toolkit/IGetNavAgentTarget.h"

class IsEvadeTarget : public BehaviourTreeSystem::Runtime::Core::NodeOf<
                          IsEvadeTarget, BehaviourTreeSystem::Runtime::Core::ConditionalNode> {
public:
    IGetNavAgentTarget* _getNavAgentTarget = nullptr;
    engine::Transform* _transform = nullptr;

    void Initialize() override {
        GetComponent(_transform);
        GetComponent(_getNavAgentTarget);
    }
    bool Condition() override {
        return _getNavAgentTarget && _transform &&
               _getNavAgentTarget->GetNavAgentTarget() == _transform;
    }
};
