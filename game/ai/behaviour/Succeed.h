// Turns its child's Failure into Success.
#pragma once

#include "game/ai/behaviour/DecoratorNode.h"

namespace BehaviourTreeSystem::Runtime {

class Succeed : public Core::NodeOf<Succeed, Core::DecoratorNode> {
public:
    State Execution() override {
        if (!child) return State::Failure;
        const State s = ExecuteChild();
        return s == State::Failure ? State::Success : s;
    }
};

}  // namespace BehaviourTreeSystem::Runtime
