/*
 * Draws the two coordinates separately and finishes in the same tick, so a MoveToPosition started
 * afterwards reads the new point.
 */
#include "game/ai/behaviour/RandomPosition.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Random.h"
#include "game/ai/behaviour/Blackboard.h"

namespace BehaviourTreeSystem::Runtime {

RandomPosition::State RandomPosition::Execution() {
    if (!blackboard) return State::Failure;
    blackboard->moveToPosition.x = engine::Random::Range(min.x, max.x);
    // The rectangle's y is the world's z: the defaults give -10 to 10.
    blackboard->moveToPosition.z = engine::Random::Range(min.y, max.y);
    return State::Success;
}

void RandomPosition::Fields(engine::FieldVisitor& v) {
    ActionNode::Fields(v);
    v.Field("min", min);
    v.Field("max", max);
}

}  // namespace BehaviourTreeSystem::Runtime
