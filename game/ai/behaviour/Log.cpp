/*
 * Logs the message field on each tick and succeeds at once, so the node never stays Running.
 */
#include "game/ai/behaviour/Log.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Log.h"

namespace BehaviourTreeSystem::Runtime {

Log::State Log::Execution() {
    engine::Log::Info(message);
    return State::Success;
}

void Log::Fields(engine::FieldVisitor& v) {
    ActionNode::Fields(v);
    v.Field("message", message);
}

}  // namespace BehaviourTreeSystem::Runtime
