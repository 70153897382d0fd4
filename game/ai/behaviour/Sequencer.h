// Ticks its children in order while they succeed; resumes at the running child on the next tick.
#pragma once

#include "game/ai/behaviour/CompositeNode.h"

namespace BehaviourTreeSystem::Runtime {

class Sequencer : public Core::NodeOf<Sequencer, Core::CompositeNode> {
public:
    int Current = 0;

    void OnStart() override { Current = 0; }
    State Execution() override {
        for (std::size_t i = static_cast<std::size_t>(Current); i < children.size(); ++i) {
            Current = static_cast<int>(i);
            const State s = ExecuteChild(i);
            if (s != State::Success) return s;
        }
        return State::Success;
    }
};

}  // namespace BehaviourTreeSystem::Runtime
