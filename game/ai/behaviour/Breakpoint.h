// A debugging stop: says so in the development log when it starts, then succeeds. There is no
// debugger to pause here, so the log line is the whole effect.
#pragma once

#include "engine/core/Log.h"
#include "game/ai/behaviour/ActionNode.h"

namespace BehaviourTreeSystem::Runtime {

class Breakpoint : public Core::NodeOf<Breakpoint, Core::ActionNode> {
public:
    void Initialize() override {}
    void OnStart() override { engine::Log::Info("Trigging Breakpoint"); }
    void OnStop() override {}
    State Execution() override { return State::Success; }
};

}  // namespace BehaviourTreeSystem::Runtime
