/*
 * Picks the nearest target anew on each tick and steps toward it through ChaseStep, so the chase
 * can switch to another character while Running. Nearest does the choosing and changes no state;
 * Execution turns its answer into a result and keeps the three logging fields, which have no part
 * in the choice.
 */
#include "game/ai/nodes/NavAgentChaseTargets.h"

#include <cmath>
#include <limits>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ai/behaviour/NodeText.h"
#include "game/ai/nodes/ChaseStep.h"
#include "game/gameplay/Targetable.h"

void NavAgentChaseTargets::Initialize() {
    GetComponent(_navMeshAgent);
    GetComponent(_iGetNavAgentTargets);
}

engine::Transform* NavAgentChaseTargets::Nearest() const {
    if (!_navMeshAgent || !_iGetNavAgentTargets) return nullptr;
    const engine::Transform* own = &_navMeshAgent->transform();
    const engine::Vector3 at = own->position();
    const float reachSqr = reachedDistance * reachedDistance;
    engine::Transform* best = nullptr;
    float bestSqr = std::numeric_limits<float>::max();
    for (engine::Transform* t : _iGetNavAgentTargets->GetNavAgentTargets()) {
        if (!t || t == own) continue;
        if (onlyTargetable) {
            const auto* targetable = t->gameObject().GetComponent<Targetable>();
            // An object without a Targetable counts as one that can be seen.
            if (targetable && !targetable->IsTargetable()) continue;
        }
        const float sqr = ChaseStep::SquaredDistance(t->position(), at);
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = t;
            // The early exit gives up exactness: with a reach of 1.1 (1.21 squared), targets at
            // 1.0 and then 0.5 yield the one at 1.0, as either already means Success.
            if (useShortCircuit && sqr < reachSqr) break;
        }
    }
    return best;
}

NavAgentChaseTargets::State NavAgentChaseTargets::Execution() {
    engine::Transform* target = Nearest();
    if (!target || !_navMeshAgent) {
        if (!loggedNone_) engine::Log::Info("Closest is NULL");
        loggedNone_ = true;
        // Cleared so that the same target is named again once the chase resumes.
        logged_ = nullptr;
        return State::Failure;
    }
    loggedNone_ = false;
    const float d = ChaseStep::Toward(*_navMeshAgent, *target);
    const bool within = d < reachedDistance;
    // A new line is due when the target changes or the character crosses the reach in either
    // direction.
    if (logged_.Get() != target || loggedReached_ != within) {
        if (within) {
            engine::Log::Info("closest is :" + target->gameObject().GetName());
            engine::Log::Info(BehaviourTreeSystem::Runtime::Core::FloatText(d));
        } else {
            engine::Log::Info("Chasing:" + target->gameObject().GetName());
        }
        logged_ = target;
        loggedReached_ = within;
    }
    return within ? State::Success : State::Running;
}

std::string NavAgentChaseTargets::GetName() const {
    return Node::GetName() +
           " \n Reach:" + BehaviourTreeSystem::Runtime::Core::FloatText(reachedDistance);
}

void NavAgentChaseTargets::Fields(engine::FieldVisitor& v) {
    ActionNode::Fields(v);
    v.Field("reachedDistance", reachedDistance);
    v.Field("useShortCircuit", useShortCircuit);
    v.Field("onlyTargetable", onlyTargetable);
}
