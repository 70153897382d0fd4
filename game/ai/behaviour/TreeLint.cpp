/*
 * Walks the tree depth first, parents before children, and collects each node's LintIssues with
 * its place in the tree.
 */
#include "game/ai/behaviour/TreeLint.h"

namespace BehaviourTreeSystem::Runtime::Core {

namespace {
void LintNode(const Node& node, const std::string& path, std::vector<std::string>& out) {
    for (const std::string& issue : node.LintIssues()) {
        // Gives lines such as "rootNode.child.children[2]: Wait: rangeVariation.x -1 is below 0
        // (the editor raises it to 0)".
        out.push_back(path + ": " + node.TypeName() + ": " + issue);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (const Node* c = node.ChildAt(i)) LintNode(*c, path + "." + node.ChildField(i), out);
    }
}
}  // namespace

std::vector<std::string> LintTree(const BehaviourTree& tree) {
    std::vector<std::string> out;
    if (tree.rootNode) LintNode(*tree.rootNode, "rootNode", out);
    return out;
}

}  // namespace BehaviourTreeSystem::Runtime::Core
