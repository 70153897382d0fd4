// The top of every authored tree: ticks its one child.
#pragma once

#include <memory>

#include "game/ai/behaviour/Node.h"

namespace BehaviourTreeSystem::Runtime::Core {

// Owns one child and passes its result straight up, with no state of its own to set up or clear
// between runs.
class RootNode : public NodeOf<RootNode, Node> {
public:
    std::unique_ptr<Node> child;

    RootNode() = default;
    // A unique_ptr cannot be copied, so the child is cloned here; this is what makes Clone() copy
    // the whole subtree.
    RootNode(const RootNode& other)
        : NodeOf(other), child(other.child ? other.child->Clone() : nullptr) {}

    void Initialize() override {}
    void OnStart() override {}
    void OnStop() override {}
    State Execution() override { return child ? child->Execute() : State::Failure; }

    [[nodiscard]] std::size_t ChildCount() const override { return child ? 1 : 0; }
    // The index is ignored, so callers must stay below ChildCount().
    [[nodiscard]] Node* ChildAt(std::size_t) const override { return child.get(); }
    [[nodiscard]] std::string ChildField(std::size_t) const override { return "child"; }
    [[nodiscard]] std::string ContentProblem() const override;
    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace BehaviourTreeSystem::Runtime::Core
