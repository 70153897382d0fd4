// Holds while the character holds the ball.
#pragma once

#include "game/ai/behaviour/ConditionalNode.h"
#include "game/gameplay/BallHolder.h"

// Binds the holder in Initialize and asks it anew on each evaluation, so the result follows the
// ball; without a holder the condition is false.
class HasBall : public BehaviourTreeSystem::Runtime::Core::NodeOf<
                    HasBall, BehaviourTreeSystem::Runtime::Core::ConditionalNode> {
public:
    BallHolder* _ballHolder = nullptr;

    void Initialize() override { GetComponent(_ballHolder); }
    bool Condition() override { return _ballHolder && _ballHolder->HasBall(); }
};
