/*
 * Walks from one random mesh point to the next. OnStart sets the first destination; Execution
 * waits for arrival, then calls the virtual FindNextDestination, which a derived node can replace
 * while still using GoNear.
 */
#include "game/ai/nodes/NavAgentRandomPosition.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"

namespace {
// A uniform point inside the ball of `radius` (rejection from the enclosing cube).
engine::Vector3 InsideBall(float radius) {
    for (;;) {
        const engine::Vector3 p{engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f)};
        // A draw of (0.8, 0.8, 0) gives 1.28 and is thrown away. About half of the draws pass, so
        // the loop ends after two on average.
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p * radius;
    }
}
}  // namespace

void NavAgentRandomPosition::Initialize() {
    GetComponent(_navMeshAgent);
    GetComponent(_transform);
}

bool NavAgentRandomPosition::GoNear(const engine::Vector3& candidate) {
    engine::NavMeshHit hit;
    // The agent is not checked here; callers do that before calling. False means either no mesh
    // point or a destination the agent refused.
    if (!engine::NavMesh::SamplePosition(candidate, hit, moveRadius, areaMask)) return false;
    return _navMeshAgent->SetDestination(hit.position);
}

bool NavAgentRandomPosition::FindNextDestination() {
    if (!_navMeshAgent || !_transform || !_navMeshAgent->isOnNavMesh()) return false;
    return GoNear(_transform->position() + InsideBall(moveRadius));
}

NavAgentRandomPosition::State NavAgentRandomPosition::Execution() {
    if (!_navMeshAgent || !_transform) return State::Failure;
    const engine::Vector3 d = _navMeshAgent->destination() - _transform->position();
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) >= targetReachedThreshold)
        return State::Running;
    // Success reports that the next walk has been set up, so the following tick is normally
    // Running again.
    return FindNextDestination() ? State::Success : State::Failure;
}

void NavAgentRandomPosition::Fields(engine::FieldVisitor& v) {
    ActionNode::Fields(v);
    v.Field("areaMask", areaMask);
    v.Field("moveRadius", moveRadius);
    v.Field("targetReachedThreshold", targetReachedThreshold);
}
