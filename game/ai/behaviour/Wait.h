// Holds its child back: Running, without ticking it, until the wait has elapsed; then the
// child's result on every tick.
#pragma once

#include <cmath>

#include "game/ai/behaviour/NodeText.h"
#include "game/ai/behaviour/TimedDecorator.h"

namespace BehaviourTreeSystem::Runtime {

class Wait : public Core::NodeOf<Wait, Core::TimedDecorator> {
public:
    [[nodiscard]] bool IsWaitDone() const { return TimeIsUp(); }
    State Execution() override {
        if (!IsWaitDone()) return State::Running;
        if (!child) return State::Failure;
        return child->Execute();
    }
    // While running: how far the elapsed time is from the wait's length.
    [[nodiscard]] std::string GetName() const override {
        return NameWith(Core::FixedText(std::abs(Elapsed() - _currentDuration)));
    }
};

}  // namespace BehaviourTreeSystem::Runtime
