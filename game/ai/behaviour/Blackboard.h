// Plain data shared by every node of one tree copy.
#pragma once

#include "engine/math/Math.h"

namespace BehaviourTreeSystem::Runtime::Core {

struct Blackboard {
    // The destination that position-choosing actions write and movement actions read.
    engine::Vector3 moveToPosition{0, 0, 0};
};

}  // namespace BehaviourTreeSystem::Runtime::Core
