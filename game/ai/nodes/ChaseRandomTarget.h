// Chases one chase target drawn at random when the node starts (the character itself may be
// drawn, and is then reached at once): Running while it walks, Success within reachedDistance,
// Failure without a target or off the mesh ("Null" is logged when it starts failing, not on
// every tick).
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/ai/behaviour/ActionNode.h"
#include "game/toolkit/IGetNavAgentTargets.h"

class ChaseRandomTarget : public BehaviourTreeSystem::Runtime::Core::NodeOf<
                              ChaseRandomTarget, BehaviourTreeSystem::Runtime::Core::ActionNode> {
public:
    float reachedDistance = 1.1f;  // units
    bool useShortCircuit = true;   // kept for the tree files; a single target needs no scan
    engine::NavMeshAgent* _navMeshAgent = nullptr;
    engine::Ref<engine::Transform> _target;  // null once the drawn target is gone
    IGetNavAgentTargets* _iGetNavAgentTargets = nullptr;

    void Initialize() override;
    void OnStart() override;
    void OnStop() override {}
    State Execution() override;
    // "ChaseRandomTarget \n Reach:1.1"
    [[nodiscard]] std::string GetName() const override;
    void Fields(engine::FieldVisitor& visitor) override;

private:
    bool loggedNull_ = false;  // the last tick failed and said so
};
