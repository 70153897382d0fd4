/*
 * Supplies a flee direction to the wandering node it extends: the base class decides when a new
 * destination is due, and this override decides where.
 */
#include "game/ai/nodes/NavAgentRandomEvadePosition.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Random.h"

void NavAgentRandomEvadePosition::Initialize() {
    GetComponent(_target);
    // The base binds the agent and transform that FindNextDestination needs.
    NavAgentRandomPosition::Initialize();
}

bool NavAgentRandomEvadePosition::FindNextDestination() {
    if (!_navMeshAgent || !_transform || !_navMeshAgent->isOnNavMesh() || !_target) return false;
    const engine::Transform* target = _target->GetNavAgentTarget();
    if (!target) return false;
    const engine::Vector3 own = _transform->position();
    const engine::Vector3 from = target->position();
    float dx = own.x - from.x, dz = own.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    float degrees = 0;
    // Guards the division when both stand on the same spot. Height is ignored. With the character
    // 3 units along +x from the target the angle is 0, and a moveRadius of 10 aims about 10 units
    // further along +x.
    if (length > 1e-5f) {
        degrees = std::atan2(dz / length, dx / length) * 57.29578f;
    } else {
        degrees = engine::Random::Range(-180.0f, 180.0f);
    }
    degrees += engine::Random::Range(-angleVariation, angleVariation);
    const float r = degrees * 0.017453292f;
    return GoNear(own + engine::Vector3(std::cos(r) * moveRadius, 0, std::sin(r) * moveRadius));
}

void NavAgentRandomEvadePosition::Fields(engine::FieldVisitor& v) {
    NavAgentRandomPosition::Fields(v);
    v.Field("angleVariation", angleVariation);
}
