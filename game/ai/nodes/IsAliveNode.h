// Holds while the character is alive; a character without a life never is.
#pragma once

#include "game/ai/behaviour/ConditionalNode.h"
#include "game/toolkit/ILive.h"

class IsAliveNode : public BehaviourTreeSystem::Runtime::Core::NodeOf<
                        IsAliveNode, BehaviourTreeSystem::Runtime::Core::ConditionalNode> {
public:
    ILive* _live = nullptr;

    void Initialize() override { GetComponent(_live); }
    bool Condition() override { return _live && _live->IsAlive(); }
};
