/*
 * Names a missing child as a content problem, the same case in which Execution fails, and adds the
 * child slot to the visited fields.
 */
#include "game/ai/behaviour/RootNode.h"

#include "engine/content/FieldVisitor.h"

namespace BehaviourTreeSystem::Runtime::Core {

std::string RootNode::ContentProblem() const {
    return child ? std::string() : "RootNode has no child";
}

void RootNode::Fields(engine::FieldVisitor& v) {
    Node::Fields(v);
    v.Field("child", child);
}

}  // namespace BehaviourTreeSystem::Runtime::Core
