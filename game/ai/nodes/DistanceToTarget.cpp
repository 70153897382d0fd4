/*
 * Compares the distance between the character and its flee target with a threshold, measuring anew
 * for every evaluation. CurrentDistance feeds both Condition and the node's label, so the label
 * shows the measure that the test uses.
 */
#include "game/ai/nodes/DistanceToTarget.h"

#include <cmath>
#include "engine/content/FieldVisitor.h"

#include "game/ai/behaviour/NodeText.h"

using BehaviourTreeSystem::Runtime::Core::FixedText;
using BehaviourTreeSystem::Runtime::Core::FloatText;

void DistanceToTarget::Initialize() {
    GetComponent(_transform);
    GetComponent(_getNavAgentTarget);
}

float DistanceToTarget::CurrentDistance() const {
    engine::Transform* target =
        _getNavAgentTarget ? _getNavAgentTarget->GetNavAgentTarget() : nullptr;
    // A real distance is never negative, so -1 marks a missing one.
    if (!target || !_transform) return -1;
    const engine::Vector3 d = target->position() - _transform->position();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

bool DistanceToTarget::Condition() {
    const float d = CurrentDistance();
    // With distance 4, a measured 4.0 passes in either mode when includeEqual is set and in
    // neither when it is not.
    if (mode == Mode::Close) return includeEqual ? d <= distance : d < distance;
    return includeEqual ? d >= distance : d > distance;
}

std::string DistanceToTarget::DistanceText() const {
    // Before binding there is nothing to measure, so only the threshold is shown.
    if (Initialized()) return FixedText(CurrentDistance()) + "/" + FixedText(distance);
    return FixedText(distance);
}

std::string DistanceToTarget::GetName() const {
    return ConditionalNode::GetName() + " \n " + DistanceText() +
           (mode == Mode::Close ? "<" : ">") + (includeEqual ? "=" : "") + FloatText(distance);
}

std::string DistanceToTarget::OverrideName() const {
    if (overrideName.empty()) return {};
    const auto at = overrideName.find("{0}");
    if (at == std::string::npos) return overrideName;
    std::string out = overrideName;
    // Replaces the first "{0}" only; 3 is its length.
    out.replace(at, 3, DistanceText());
    return out;
}

void DistanceToTarget::Fields(engine::FieldVisitor& v) {
    ConditionalNode::Fields(v);
    v.Field("distance", distance);
    v.Field("mode", mode);
    v.Field("includeEqual", includeEqual);
}
