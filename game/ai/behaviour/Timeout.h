// Lets its child run until the time is up, then fails without ticking it. A child still running
// then is aborted, so that it starts afresh when this node runs again.
#pragma once

#include <algorithm>

#include "game/ai/behaviour/NodeText.h"
#include "game/ai/behaviour/TimedDecorator.h"

namespace BehaviourTreeSystem::Runtime::Decorators {

class Timeout : public Core::NodeOf<Timeout, Core::TimedDecorator> {
public:
    [[nodiscard]] bool IsTimeout() const { return TimeIsUp(); }
    State Execution() override {
        if (IsTimeout()) {
            StopChild();
            return State::Failure;
        }
        if (!child) return State::Failure;
        return child->Execute();
    }
    // While running: the time left.
    [[nodiscard]] std::string GetName() const override {
        return NameWith(Core::FixedText(std::max(0.0, _currentDuration - Elapsed())));
    }
};

}  // namespace BehaviourTreeSystem::Runtime::Decorators
