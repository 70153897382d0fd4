// A selector that re-checks its higher-priority children on every tick: when an earlier child
// takes over from a running later one, the later branch is aborted.
#pragma once

#include "game/ai/behaviour/Selector.h"

namespace BehaviourTreeSystem::Runtime {

class InterruptSelector : public Core::NodeOf<InterruptSelector, Selector> {
public:
    State Execution() override {
        const int previous = current;
        current = 0;
        const State result = SelectFromCurrent();
        if (current != previous && previous >= 0 &&
            static_cast<std::size_t>(previous) < children.size()) {
            Node* was = children[static_cast<std::size_t>(previous)].get();
            if (was && was->state == State::Running) was->Abort();
        }
        return result;
    }
};

}  // namespace BehaviourTreeSystem::Runtime
