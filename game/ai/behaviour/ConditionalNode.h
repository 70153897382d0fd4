// A decorator that ticks its child while its condition holds (or, with revert, while it fails),
// and fails otherwise.
#pragma once

#include "game/ai/behaviour/DecoratorNode.h"

namespace BehaviourTreeSystem::Runtime::Core {

class ConditionalNode : public DecoratorNode {
public:
    bool revert = false;

    virtual bool Condition() = 0;

    // A child that was running when the condition stopped letting it run is aborted, so that it
    // starts afresh (OnStart) when it is ticked again.
    State Execution() override;
    // "IF: \n" or "IF NOT: \n", then the class name.
    [[nodiscard]] std::string GetName() const override;
    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace BehaviourTreeSystem::Runtime::Core
