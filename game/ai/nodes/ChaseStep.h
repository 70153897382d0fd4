// One step of a chase shared by the chase nodes: the distance from the target to the agent,
// measured before moving, and the agent sent toward the target. The destination is only asked
// again when the target has moved, so a chase does not make the crowd plan anew every tick.
#pragma once

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

struct ChaseStep {
    static constexpr float kReplanDistance = 0.25f;  // units the target moves before a new path

    static float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
        const engine::Vector3 d = a - b;
        return d.x * d.x + d.y * d.y + d.z * d.z;
    }
    // Returns the distance from the target to the agent before this step.
    static float Toward(engine::NavMeshAgent& agent, const engine::Transform& target) {
        const engine::Vector3 goal = target.position();
        const float d = std::sqrt(SquaredDistance(goal, agent.transform().position()));
        if (!agent.hasPath() || agent.isPathInvalid() ||
            SquaredDistance(agent.destination(), goal) > kReplanDistance * kReplanDistance) {
            agent.SetDestination(goal);
        }
        return d;
    }
};
