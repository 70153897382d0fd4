// A leaf of the tree: does or decides something on the character.
#pragma once

#include "game/ai/behaviour/Node.h"

namespace BehaviourTreeSystem::Runtime::Core {

class ActionNode : public Node {};

}  // namespace BehaviourTreeSystem::Runtime::Core
