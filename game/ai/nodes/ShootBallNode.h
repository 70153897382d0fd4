// Passes the ball: Success when the character's pass decision made a pass, Failure when it did
// not (no ball, nobody in view) or the character is not a computer-driven one.
#pragma once

#include "game/ai/behaviour/ActionNode.h"
#include "game/characters/Enemy.h"

class ShootBallNode : public BehaviourTreeSystem::Runtime::Core::NodeOf<
                          ShootBallNode, BehaviourTreeSystem::Runtime::Core::ActionNode> {
public:
    Enemy* _enemy = nullptr;

    void Initialize() override { GetComponent(_enemy); }
    void OnStart() override {}
    void OnStop() override {}
    State Execution() override {
        return _enemy && _enemy->TryToShoot() ? State::Success : State::Failure;
    }
};
