// The transforms a character may chase (every active ball holder, or the chase game's victims).
// Read by the chase tree nodes. A component may provide both target interfaces, so each names its
// own operation. Sits below the gameplay so that the characters' components can implement it.
#pragma once

#include <vector>

#include "engine/core/Transform.h"

class IGetNavAgentTargets {
public:
    virtual ~IGetNavAgentTargets() = default;
    [[nodiscard]] virtual const std::vector<engine::Transform*>& GetNavAgentTargets() const = 0;
};
