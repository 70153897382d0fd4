// The transform a character flees from (the monster while one exists), or null. Implemented by the
// enemy character and the chase game's agents; read by the flee and distance tree nodes. A
// component may provide both target interfaces, so each names its own operation. Sits below the
// gameplay so that the characters' components can implement it.
#pragma once

#include "engine/core/Transform.h"

class IGetNavAgentTarget {
public:
    virtual ~IGetNavAgentTarget() = default;
    [[nodiscard]] virtual engine::Transform* GetNavAgentTarget() const = 0;
};
