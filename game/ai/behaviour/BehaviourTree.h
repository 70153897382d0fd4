// A behaviour tree: as content, an asset that is never ticked and never changes at run time; as
// a runner's copy (Clone), a deep copy with its own blackboard and the list of its nodes, bound
// to that runner (Bind) and ticked by it (Update).
//
// Tree file (content/assets/ai/trees/<Name>.json):
//   { "type": "BehaviourTree", "fields": { "rootNode": { "type": "RootNode", "child": {
//       "type": "Sequencer", "children": [ { "type": "HasBall", "child": { ... } }, ... ] } } } }
// A node is an object whose "type" is its registered name; its other members are its fields.
#pragma once

#include <memory>
#include <vector>

#include "engine/content/Asset.h"
#include "game/ai/behaviour/Blackboard.h"
#include "game/ai/behaviour/Node.h"

namespace BehaviourTreeSystem::Runtime::Core {

class BehaviourTree : public engine::Asset {
public:
    std::unique_ptr<Node> rootNode;  // a RootNode when authored
    Node::State treeState = Node::State::Running;
    std::vector<Node*> nodes;  // in a copy: every node, in traversal order
    Blackboard blackboard;

    // One tick of a copy. Once the root has finished, later ticks tick nothing and keep
    // returning its result; a tree without a root fails.
    Node::State Update();

    // The direct children of a node, as a new list.
    static std::vector<Node*> GetChildren(Node& parent);
    // Visits a subtree depth first, parent before children, skipping missing children. Does not
    // allocate, so aborting a branch inside a tick costs no heap traffic.
    template <class Visiter>
    static void Traverse(Node* node, Visiter&& visiter) {
        if (!node) return;
        visiter(*node);
        const std::size_t n = node->ChildCount();
        for (std::size_t i = 0; i < n; ++i) Traverse(node->ChildAt(i), visiter);
    }

    // A deep copy for one runner: its own nodes and blackboard, `nodes` filled.
    [[nodiscard]] std::unique_ptr<BehaviourTree> Clone() const;
    // Binds every node of a copy to `treeRunner`, in traversal order: the runner is set, the
    // node initialises itself (it may look components up, not yet read the blackboard), then it
    // gets the blackboard.
    void Bind(BehaviourTreeRunner* treeRunner);

    void Fields(engine::FieldVisitor& visitor) override;
    // A tree file must have a root with a child, every decorator a child, every composite only
    // present children, every random selector at least one child.
    void Validate(const engine::ContentLocation& where) override;
};

}  // namespace BehaviourTreeSystem::Runtime::Core
