// Turns its child's Success into Failure.
#pragma once

#include "game/ai/behaviour/DecoratorNode.h"

namespace BehaviourTreeSystem::Runtime {

class Failure : public Core::NodeOf<Failure, Core::DecoratorNode> {
public:
    State Execution() override {
        if (!child) return State::Failure;
        const State s = ExecuteChild();
        return s == State::Success ? State::Failure : s;
    }
};

}  // namespace BehaviourTreeSystem::Runtime
