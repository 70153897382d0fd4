// Chases the nearest of the character's chase targets (itself skipped): Running while it walks
// toward it, Success once within reachedDistance, Failure when there is none. With
// onlyTargetable it skips characters that fields of view cannot see (an invisible one), so a
// holder looking for someone to pass to walks toward a character its cone can find. Its log
// lines say what it chases or has reached when that changes, not on every tick.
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
    bool onlyTargetable = false;   // skip characters that fields of view cannot see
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
    engine::Ref<engine::Transform> logged_;  // what the last "Chasing:" or "closest is :" named
    bool loggedReached_ = false;             // the last line was "closest is :"
    bool loggedNone_ = false;
};
