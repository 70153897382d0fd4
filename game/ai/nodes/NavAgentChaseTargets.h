// Chases the nearest of the character's chase targets (itself skipped): Running while it walks
// toward it, Success once within reachedDistance, Failure when there is none. Its log lines say
// what it chases when that changes, not on every tick.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/ai/behaviour/ActionNode.h"
#include "game/toolkit/IGetNavAgentTargets.h"

class NavAgentChaseTargets
    : public BehaviourTreeSystem::Runtime::Core::NodeOf<
          NavAgentChaseTargets, BehaviourTreeSystem::Runtime::Core::ActionNode> {
public:
    float reachedDistance = 1.1f;  // units
    bool useShortCircuit = true;   // take the first target found within reach
    engine::NavMeshAgent* _navMeshAgent = nullptr;
    IGetNavAgentTargets* _iGetNavAgentTargets = nullptr;

    void Initialize() override;
    void OnStart() override {}
    void OnStop() override {}
    State Execution() override;
    // The nearest target (squared distances; ties keep the earlier), or null.
    [[nodiscard]] engine::Transform* Nearest() const;

    // "NavAgentChaseTargets \n Reach:1.1"
    [[nodiscard]] std::string GetName() const override;
    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<engine::Transform> _logged;  // what the last "Chasing:" line named
    bool _loggedNone = false;
};
