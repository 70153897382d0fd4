/*
 * Turns a tree asset into a private working copy and ticks that copy. Validate checks the asset's
 * nodes, and Clone copies them together with the blackboard. Bind must then run on the copy before
 * Update, since it gives the nodes their runner and their blackboard.
 */
#include "game/ai/behaviour/BehaviourTree.h"

#include "engine/content/ContentLocation.h"
#include "engine/content/FieldVisitor.h"

namespace BehaviourTreeSystem::Runtime::Core {

Node::State BehaviourTree::Update() {
    // Cleared over the whole tree first, so a mark from an earlier tick does not linger on a
    // branch this tick skips.
    for (Node* n : nodes) n->reached = false;
    if (!rootNode) return treeState = Node::State::Failure;
    if (rootNode->state == Node::State::Running) treeState = rootNode->Execute();
    return treeState;
}

std::vector<Node*> BehaviourTree::GetChildren(Node& parent) {
    std::vector<Node*> out;
    const std::size_t n = parent.ChildCount();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(parent.ChildAt(i));
    return out;
}

std::unique_ptr<BehaviourTree> BehaviourTree::Clone() const {
    auto copy = std::make_unique<BehaviourTree>();
    copy->SetName(GetName());
    copy->treeState = treeState;
    copy->blackboard = blackboard;
    if (rootNode) copy->rootNode = rootNode->Clone();
    // Collected from the copied root, because this tree's own list points at its own nodes, not
    // the copy's.
    Traverse(copy->rootNode.get(), [&](Node& n) { copy->nodes.push_back(&n); });
    return copy;
}

void BehaviourTree::Bind(BehaviourTreeRunner* treeRunner) {
    Traverse(rootNode.get(), [&](Node& n) {
        n.Initialize(treeRunner);
        // Points into this tree object, so a node must not be used after its tree is gone.
        n.blackboard = &blackboard;
    });
}

void BehaviourTree::Fields(engine::FieldVisitor& v) {
    v.Field("rootNode", rootNode);
}

namespace {
void ValidateNode(const Node& node, const std::string& path, const engine::ContentLocation& where) {
    if (const std::string problem = node.ContentProblem(); !problem.empty()) {
        where.Fail(path, problem);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        // The path grows on the way down, for example to rootNode.child.children[2].
        if (const Node* c = node.ChildAt(i))
            ValidateNode(*c, path + "." + node.ChildField(i), where);
    }
}
}  // namespace

void BehaviourTree::Validate(const engine::ContentLocation& where) {
    if (!rootNode) where.Fail("rootNode", "the tree has no root node");
    ValidateNode(*rootNode, "rootNode", where);
    nodes.clear();
    Traverse(rootNode.get(), [&](Node& n) { nodes.push_back(&n); });
}

}  // namespace BehaviourTreeSystem::Runtime::Core
