// Fails with probability chanceOfFailure (0..1), else succeeds.
#pragma once

#include "game/ai/behaviour/ActionNode.h"

namespace BehaviourTreeSystem::Runtime {

// Decides in a single tick and never returns Running, so Execute starts and stops it in one call
// and each new tick makes a fresh draw.
class RandomFailure : public Core::NodeOf<RandomFailure, Core::ActionNode> {
public:
    float chanceOfFailure = 0.5f;  // 0..1

    void Initialize() override {}
    void OnStart() override {}
    void OnStop() override {}
    State Execution() override;
    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace BehaviourTreeSystem::Runtime
