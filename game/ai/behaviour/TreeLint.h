// The tree editor's clean-ups (clamping a timed node's variation, dropping empty child entries)
// as a report: what the editor would change in a tree, each line naming the node's path
// ("rootNode.child.children[1]: Wait: ..."). It changes nothing.
#pragma once

#include <string>
#include <vector>

#include "game/ai/behaviour/BehaviourTree.h"

namespace BehaviourTreeSystem::Runtime::Core {

[[nodiscard]] std::vector<std::string> LintTree(const BehaviourTree& tree);

}  // namespace BehaviourTreeSystem::Runtime::Core
