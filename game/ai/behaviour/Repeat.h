// Keeps restarting its child after it succeeds and/or fails: reporting Running for a finished
// child makes the next tick start it afresh.
#pragma once

#include "game/ai/behaviour/DecoratorNode.h"

namespace BehaviourTreeSystem::Runtime::Decorators {

class Repeat : public Core::NodeOf<Repeat, Core::DecoratorNode> {
public:
    bool restartOnSuccess = true;
    bool restartOnFailure = true;

    State Execution() override;
    // "Repeat on:\n Success and Failure", "... Success", "... Failure" or "... Never".
    [[nodiscard]] std::string GetName() const override;
    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace BehaviourTreeSystem::Runtime::Decorators
