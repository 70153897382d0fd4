// Swaps its child's Success and Failure.
#pragma once

#include "game/ai/behaviour/DecoratorNode.h"

namespace BehaviourTreeSystem::Runtime::Decorators {

class Inverter : public Core::NodeOf<Inverter, Core::DecoratorNode> {
public:
    State Execution() override {
        // Without this check, the Failure that ExecuteChild gives for a missing child would be
        // swapped to Success.
        if (!child) return State::Failure;
        switch (const State s = ExecuteChild()) {
            case State::Failure:
                return State::Success;
            case State::Success:
                return State::Failure;
            default:
                // A Running child passes through unchanged, so the swap waits for its final
                // result.
                return s;
        }
    }
};

}  // namespace BehaviourTreeSystem::Runtime::Decorators
