/*
 * Hands the destination and movement settings to the navigation agent once at start, then turns
 * the agent's path status into a node state on each tick. The blackboard is read only in OnStart,
 * so a later change of moveToPosition takes effect when the node next starts.
 */
#include "game/ai/behaviour/MoveToPosition.h"

#include "engine/content/FieldVisitor.h"
#include "game/ai/behaviour/Blackboard.h"

namespace BehaviourTreeSystem::Runtime {

void MoveToPosition::OnStart() {
    if (!_navMeshAgent || !blackboard) return;
    _navMeshAgent->SetStoppingDistance(stoppingDistance);
    _navMeshAgent->SetSpeed(speed);
    _navMeshAgent->SetDestination(blackboard->moveToPosition);
    _navMeshAgent->SetUpdateRotation(updateRotation);
    _navMeshAgent->SetAcceleration(acceleration);
}

MoveToPosition::State MoveToPosition::Execution() {
    if (!_navMeshAgent) return State::Failure;
    // A path still being planned is waited for before its validity or length is judged.
    if (_navMeshAgent->pathPending()) return State::Running;
    // An invalid path is checked first: without a path there is no distance left to compare.
    if (_navMeshAgent->isPathInvalid()) return State::Failure;
    // The comparison is strict: with tolerance 1, 0.9 units left succeeds and exactly 1 keeps
    // running.
    if (_navMeshAgent->remainingDistance() < tolerance) return State::Success;
    return State::Running;
}

void MoveToPosition::Fields(engine::FieldVisitor& v) {
    ActionNode::Fields(v);
    v.Field("speed", speed);
    v.Field("stoppingDistance", stoppingDistance);
    v.Field("updateRotation", updateRotation);
    v.Field("acceleration", acceleration);
    v.Field("tolerance", tolerance);
}

}  // namespace BehaviourTreeSystem::Runtime
