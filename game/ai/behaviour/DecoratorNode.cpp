/*
 * Loads a decorator's single child and reports a missing one as a content problem, named by the
 * node's type.
 */
#include "game/ai/behaviour/DecoratorNode.h"

#include "engine/content/FieldVisitor.h"

namespace BehaviourTreeSystem::Runtime::Core {

std::string DecoratorNode::ContentProblem() const {
    return child ? std::string() : TypeName() + " has no child";
}

void DecoratorNode::Fields(engine::FieldVisitor& v) {
    Node::Fields(v);
    v.Field("child", child);
}

}  // namespace BehaviourTreeSystem::Runtime::Core
