// A node over one child: changes its result or decides when it runs. Copying a decorator copies
// its child (a tree copy shares no node with its asset).
#pragma once

#include <memory>

#include "game/ai/behaviour/Node.h"

namespace BehaviourTreeSystem::Runtime::Core {

class DecoratorNode : public Node {
public:
    std::unique_ptr<Node> child;

    DecoratorNode() = default;
    DecoratorNode(const DecoratorNode& other)
        : Node(other), child(other.child ? other.child->Clone() : nullptr) {}

    void Initialize() override {}
    void OnStart() override {}
    void OnStop() override {}

    [[nodiscard]] std::size_t ChildCount() const override { return child ? 1 : 0; }
    [[nodiscard]] Node* ChildAt(std::size_t) const override { return child.get(); }
    [[nodiscard]] std::string ChildField(std::size_t) const override { return "child"; }
    [[nodiscard]] std::string ContentProblem() const override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    // Ticks the child, or fails when there is none.
    State ExecuteChild() { return child ? child->Execute() : State::Failure; }
    // Called when this node stops ticking its child for a while: a started child is aborted so
    // that its next tick starts it afresh.
    void StopChild() {
        if (child && child->started) child->Abort();
    }
};

}  // namespace BehaviourTreeSystem::Runtime::Core
