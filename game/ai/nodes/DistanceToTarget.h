// Holds while the character is close to (or, in Far mode, far from) the target it flees from.
// Without a flee target the distance counts as -1: close to nothing, never far.
#pragma once

#include "engine/core/Transform.h"
#include "game/ai/behaviour/ConditionalNode.h"
#include "game/toolkit/IGetNavAgentTarget.h"

class DistanceToTarget
    : public BehaviourTreeSystem::Runtime::Core::NodeOf<
          DistanceToTarget, BehaviourTreeSystem::Runtime::Core::ConditionalNode> {
public:
    enum class Mode : std::int32_t { Close = 0, Far = 1 };

    float distance = 4;  // metres
    Mode mode = Mode::Close;
    bool includeEqual = true;
    IGetNavAgentTarget* _getNavAgentTarget = nullptr;
    engine::Transform* _transform = nullptr;

    void Initialize() override;
    // Close: the distance is below `distance` (or equal, with includeEqual); Far: above it (or
    // equal).
    bool Condition() override;
    // The distance now (-1 without a flee target or before binding).
    [[nodiscard]] float CurrentDistance() const;

    // "IF: \nDistanceToTarget \n 3.20/4.00<=4" while bound, "... \n 4.00<=4" otherwise.
    [[nodiscard]] std::string GetName() const override;
    // Empty when overrideName is; overrideName with "{0}" replaced by the distance text.
    [[nodiscard]] std::string OverrideName() const override;
    void Fields(engine::FieldVisitor& visitor) override;

private:
    [[nodiscard]] std::string DistanceText() const;
};
