// Stand-ins for what a character tells its navigation nodes: the target to flee from and the
// targets to chase, set by the test.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/toolkit/IGetNavAgentTarget.h"
#include "game/toolkit/IGetNavAgentTargets.h"

namespace ainodestest {

class FleeFrom : public engine::Component, public IGetNavAgentTarget {
public:
    engine::Transform* target = nullptr;
    [[nodiscard]] engine::Transform* GetNavAgentTarget() const override { return target; }
};

class ChaseList : public engine::Component, public IGetNavAgentTargets {
public:
    std::vector<engine::Transform*> targets;
    [[nodiscard]] const std::vector<engine::Transform*>& GetNavAgentTargets() const override {
        return targets;
    }
};

}  // namespace ainodestest
