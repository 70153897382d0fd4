/*
 * Gates a child on a condition that is checked again at every tick.
 */
#include "game/ai/behaviour/ConditionalNode.h"

#include "engine/content/FieldVisitor.h"

namespace BehaviourTreeSystem::Runtime::Core {

Node::State ConditionalNode::Execution() {
    // With revert false a true condition runs the child; with revert true a false one does.
    if (Condition() != revert) return ExecuteChild();
    StopChild();
    return State::Failure;
}

std::string ConditionalNode::GetName() const {
    return (revert ? "IF NOT: \n" : "IF: \n") + Node::GetName();
}

void ConditionalNode::Fields(engine::FieldVisitor& v) {
    DecoratorNode::Fields(v);
    v.Field("revert", revert);
}

}  // namespace BehaviourTreeSystem::Runtime::Core
