/*
 * Draws a target in OnStart and keeps it for the whole run, while Execution measures and steps
 * toward it through ChaseStep. Initialize has to come first, because both use the components it
 * looks up. A lost target is not replaced until the node starts again: the ticks in between fail.
 */
#include "game/ai/nodes/ChaseRandomTarget.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Log.h"
#include "game/ai/behaviour/NodeText.h"
#include "game/ai/nodes/ChaseStep.h"
#include "game/toolkit/CoreExtentions.h"

void ChaseRandomTarget::Initialize() {
    GetComponent(_navMeshAgent);
    GetComponent(_iGetNavAgentTargets);
}

void ChaseRandomTarget::OnStart() {
    _target = nullptr;
    if (!_iGetNavAgentTargets) return;
    // Drawn from the provider's list in place: the pick is made before anything can change it.
    const std::vector<engine::Transform*>& targets = _iGetNavAgentTargets->GetNavAgentTargets();
    if (!targets.empty()) _target = CoreExtentions::GetRandom(targets);
}

ChaseRandomTarget::State ChaseRandomTarget::Execution() {
    engine::Transform* target = _target.Get();
    if (!target || !_navMeshAgent || !_navMeshAgent->isOnNavMesh()) {
        if (!loggedNull_) engine::Log::Info("Null");
        loggedNull_ = true;
        return State::Failure;
    }
    loggedNull_ = false;
    // The distance is the one before this step, and the test is strict: at 1.1 units with a reach
    // of 1.1 the node is still Running.
    return ChaseStep::Toward(*_navMeshAgent, *target) < reachedDistance ? State::Success
                                                                        : State::Running;
}

std::string ChaseRandomTarget::GetName() const {
    return Node::GetName() +
           " \n Reach:" + BehaviourTreeSystem::Runtime::Core::FloatText(reachedDistance);
}

void ChaseRandomTarget::Fields(engine::FieldVisitor& v) {
    ActionNode::Fields(v);
    v.Field("reachedDistance", reachedDistance);
    v.Field("useShortCircuit", useShortCircuit);
}
