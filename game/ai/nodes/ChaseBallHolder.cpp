/*
 * Each tick asks the ball afresh who holds it, so a pass changes the character being followed
 * without restarting the node. Holder filters out the cases with nobody to follow; Execution then
 * either stops the agent within reach or hands the step to ChaseStep.
 */
#include "game/ai/nodes/ChaseBallHolder.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ai/behaviour/NodeText.h"
#include "game/ai/nodes/ChaseStep.h"
#include "game/gameplay/Ball.h"

void ChaseBallHolder::Initialize() {
    GetComponent(_navMeshAgent);
    GetComponent(_ballHolder);
}

BallHolder* ChaseBallHolder::Holder() const {
    const Ball* ball = Ball::Instance();
    if (!ball || ball->IsFlying()) return nullptr;
    BallHolder* holder = ball->ballHolder.Get();
    // The holder itself must agree that it has the ball; the ball's own reference is not enough.
    if (!holder || holder == _ballHolder || !holder->HasBall()) return nullptr;
    return holder;
}

ChaseBallHolder::State ChaseBallHolder::Execution() {
    BallHolder* holder = Holder();
    if (!holder || !_navMeshAgent || !_navMeshAgent->isOnNavMesh()) {
        // Forgetting the holder makes the next chase log its name again, even if it is the same
        // one.
        followed_ = nullptr;
        return State::Failure;
    }
    if (followed_.Get() != holder) {
        engine::Log::Info("Following:" + holder->gameObject().GetName());
        followed_ = holder;
    }
    const engine::Vector3 at = _navMeshAgent->transform().position();
    const float d = std::sqrt(ChaseStep::SquaredDistance(holder->transform().position(), at));
    if (d < reachedDistance) {
        // Close enough: stand here rather than walk into the holder.
        if (_navMeshAgent->hasPath()) _navMeshAgent->ResetPath();
        return State::Success;
    }
    ChaseStep::Toward(*_navMeshAgent, holder->transform());
    return State::Running;
}

std::string ChaseBallHolder::GetName() const {
    return Node::GetName() +
           " \n Reach:" + BehaviourTreeSystem::Runtime::Core::FloatText(reachedDistance);
}

void ChaseBallHolder::Fields(engine::FieldVisitor& v) {
    ActionNode::Fields(v);
    v.Field("reachedDistance", reachedDistance);
}
