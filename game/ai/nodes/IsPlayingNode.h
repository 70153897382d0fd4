// Holds once the character has started playing in the level.
#pragma once

#include "game/ai/behaviour/ConditionalNode.h"
#include "game/toolkit/IPlay.h"

class IsPlayingNode : public BehaviourTreeSystem::Runtime::Core::NodeOf<
                          IsPlayingNode, BehaviourTreeSystem::Runtime::Core::ConditionalNode> {
public:
    IPlay* _iPlay = nullptr;

    void Initialize() override { GetComponent(_iPlay); }
    bool Condition() override { return _iPlay && _iPlay->IsPlaying(); }
};
