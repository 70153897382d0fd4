// Writes a random point of the ground rectangle [min, max] (x and z; y is left alone) to the
// blackboard's moveToPosition and succeeds.
#pragma once

#include "game/ai/behaviour/ActionNode.h"

namespace BehaviourTreeSystem::Runtime {

class RandomPosition : public Core::NodeOf<RandomPosition, Core::ActionNode> {
public:
    engine::Vector2 min{-10, -10};  // metres, x and z
    engine::Vector2 max{10, 10};

    void Initialize() override {}
    void OnStart() override {}
    void OnStop() override {}
    State Execution() override;
    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace BehaviourTreeSystem::Runtime
