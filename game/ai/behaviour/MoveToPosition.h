// Walks the character's navigation agent to the blackboard's moveToPosition: Running while the
// path is planned and walked, Success within `tolerance` of the end, Failure when there is no
// valid path (a destination off the mesh never counts as reached).
#pragma once

#include "engine/nav/NavMeshAgent.h"
#include "game/ai/behaviour/ActionNode.h"

namespace BehaviourTreeSystem::Runtime {

class MoveToPosition : public Core::NodeOf<MoveToPosition, Core::ActionNode> {
public:
    float speed = 5;                // units per second
    float stoppingDistance = 0.1f;  // units
    bool updateRotation = true;
    float acceleration = 40;  // units per second squared
    float tolerance = 1;      // units of path left that count as arrived
    engine::NavMeshAgent* _navMeshAgent = nullptr;

    void Initialize() override { GetComponent(_navMeshAgent); }
    void OnStart() override;
    void OnStop() override {}
    State Execution() override;
    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace BehaviourTreeSystem::Runtime
