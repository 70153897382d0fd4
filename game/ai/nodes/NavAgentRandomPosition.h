// Wanders: walks to a random navigation-mesh point within moveRadius, and on arriving picks the
// next one (Success, or Failure when no mesh point was found near the drawn one; the old
// destination then stays).
#pragma once

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/ai/behaviour/ActionNode.h"

class NavAgentRandomPosition
    : public BehaviourTreeSystem::Runtime::Core::NodeOf<
          NavAgentRandomPosition, BehaviourTreeSystem::Runtime::Core::ActionNode> {
public:
    int areaMask = engine::kNavAllAreas;
    engine::NavMeshAgent* _navMeshAgent = nullptr;
    engine::Transform* _transform = nullptr;
    float moveRadius = 10;             // units
    float targetReachedThreshold = 1;  // units

    void Initialize() override;
    void OnStart() override { FindNextDestination(); }
    void OnStop() override {}
    State Execution() override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    // Sets the agent's next destination; false when none was found.
    virtual bool FindNextDestination();
    // The nearest mesh point within moveRadius of `candidate` becomes the destination.
    bool GoNear(const engine::Vector3& candidate);
};
