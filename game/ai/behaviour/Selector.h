// Ticks its children in order until one does not fail; resumes at the running child.
#pragma once

#include "game/ai/behaviour/CompositeNode.h"

namespace BehaviourTreeSystem::Runtime {

class Selector : public Core::CompositeNode {
public:
    int current = 0;

    [[nodiscard]] std::unique_ptr<Node> Clone() const override {
        return std::make_unique<Selector>(*this);
    }
    void OnStart() override { current = 0; }
    State Execution() override { return SelectFromCurrent(); }

protected:
    State SelectFromCurrent() {
        for (std::size_t i = static_cast<std::size_t>(current); i < children.size(); ++i) {
            current = static_cast<int>(i);
            const State s = ExecuteChild(i);
            if (s != State::Failure) return s;
        }
        return State::Failure;
    }
};

}  // namespace BehaviourTreeSystem::Runtime
