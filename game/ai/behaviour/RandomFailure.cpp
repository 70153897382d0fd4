#include "game/ai/behaviour/RandomFailure.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Random.h"

namespace BehaviourTreeSystem::Runtime {

RandomFailure::State RandomFailure::Execution() {
    // One draw either way, so the random sequence does not depend on the chance. The draw is in
    // [0, 1] with both ends included: 1 always fails and 0 never does.
    const float draw = engine::Random::Value();
    const bool fails = chanceOfFailure >= 1.0f || draw < chanceOfFailure;
    return fails ? State::Failure : State::Success;
}

void RandomFailure::Fields(engine::FieldVisitor& v) {
    ActionNode::Fields(v);
    v.Field("chanceOfFailure", chanceOfFailure);
}

}  // namespace BehaviourTreeSystem::Runtime
