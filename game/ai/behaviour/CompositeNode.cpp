/*
 * Copies, checks and loads the ordered child list of a composite. ContentProblem and LintIssues
 * both look for missing children, and both name them through ChildField.
 */
#include "game/ai/behaviour/CompositeNode.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"

namespace BehaviourTreeSystem::Runtime::Core {

CompositeNode::CompositeNode(const CompositeNode& other) : Node(other) {
    children.reserve(other.children.size());
    // A missing child is copied as null, so each child keeps its index in the copy.
    for (const auto& c : other.children) children.push_back(c ? c->Clone() : nullptr);
}

void CompositeNode::OnValidate() {
    // Later children move up: with entry 1 missing out of three, the old entry 2 becomes entry 1.
    std::erase_if(children, [](const std::unique_ptr<Node>& c) { return !c; });
}

std::vector<std::string> CompositeNode::LintIssues() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!children[i]) out.push_back(ChildField(i) + " is empty (the editor drops it)");
    }
    return out;
}

std::string CompositeNode::ChildField(std::size_t i) const {
    return "children[" + std::to_string(i) + "]";
}

std::string CompositeNode::ContentProblem() const {
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Stops at the first missing child, where LintIssues lists them all.
        if (!children[i]) return TypeName() + " has a missing child at " + ChildField(i);
    }
    return {};
}

void CompositeNode::Fields(engine::FieldVisitor& v) {
    Node::Fields(v);
    v.Field("children", children);
}

}  // namespace BehaviourTreeSystem::Runtime::Core
