// A readable picture of a character's running tree, for the `dump-tree` script command and the
// development overlay: one line per node, indented by depth, with its display name, its state,
// whether it is started and was reached in the last tick, and which node ran last.
#pragma once

#include <string>
#include <vector>

#include "game/ai/behaviour/BehaviourTreeRunner.h"

namespace BehaviourTreeSystem::Runtime::Core {

// The runner of the character at `nameOrPath` (a scene path, or the name of any object with a
// runner in a loaded scene); null when there is none.
[[nodiscard]] BehaviourTreeRunner* FindRunner(const std::string& nameOrPath);

// Every runner on a loaded scene's objects, in scene order.
[[nodiscard]] std::vector<BehaviourTreeRunner*> AllRunners();

// "tree of Enemy 2 (Passer): Running, last node Wait" and then the nodes:
//   "  RootNode: Running, started, reached"
//   "    IF: HasBall: Failure, reached"
//   "      Wait 0.42: Running, started, reached  <- last"
[[nodiscard]] std::vector<std::string> DescribeTree(const BehaviourTreeRunner& runner);

}  // namespace BehaviourTreeSystem::Runtime::Core
