// A node over an ordered list of children. Copying a composite copies every child.
#pragma once

#include <memory>
#include <vector>

#include "game/ai/behaviour/Node.h"

namespace BehaviourTreeSystem::Runtime::Core {

class CompositeNode : public Node {
public:
    std::vector<std::unique_ptr<Node>> children;

    CompositeNode() = default;
    CompositeNode(const CompositeNode& other);

    void Initialize() override {}
    void OnStop() override {}
    // Drops missing entries (the tree editor's clean-up).
    void OnValidate() override;
    [[nodiscard]] std::vector<std::string> LintIssues() const override;

    [[nodiscard]] std::size_t ChildCount() const override { return children.size(); }
    [[nodiscard]] Node* ChildAt(std::size_t i) const override { return children[i].get(); }
    [[nodiscard]] std::string ChildField(std::size_t i) const override;
    [[nodiscard]] std::string ContentProblem() const override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    // Ticks child i; a missing entry fails.
    State ExecuteChild(std::size_t i) {
        Node* c = children[i].get();
        return c ? c->Execute() : State::Failure;
    }
};

}  // namespace BehaviourTreeSystem::Runtime::Core
