/*
 * Scans the targets for the smallest squared distance, then flags the winner through an interface
 * found on the winner's own object.
 */
#include "game/ai/nodes/SetClosestChaseTargetAsEvadeTarget.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "game/toolkit/ISetAsEvadeTarget.h"

SetClosestChaseTargetAsEvadeTarget::State SetClosestChaseTargetAsEvadeTarget::Execution() {
    if (!_getNavAgentTargets || !_transform) return State::Failure;
    const engine::Vector3 own = _transform->position();
    engine::Transform* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::Transform* t : _getNavAgentTargets->GetNavAgentTargets()) {
        if (!t) continue;
        const engine::Vector3 d = t->position() - own;
        const float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
        // Strict, so the earlier of two equally near targets stays. The character itself, if
        // listed, measures 0 and can only tie.
        if (sqr < best) {
            best = sqr;
            closest = t;
        }
    }
    if (!closest) return State::Failure;
    auto* evade = closest->gameObject().GetComponent<ISetAsEvadeTarget>();
    // No fallback to the second nearest target.
    if (!evade) return State::Failure;
    evade->Set(true);
    return State::Success;
}
