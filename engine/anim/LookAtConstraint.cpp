/*
 * Averages the source positions by weight, builds a rotation towards that point and turns the
 * object part or all of the way there.
 */
#include "engine/anim/LookAtConstraint.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace engine {

void LookAtConstraint::Fields(FieldVisitor& v) {
    v.Field("constraintActive", constraintActive);
    v.Field("weight", weight);
    v.Field("rotationOffset", rotationOffset);
    v.Field("worldUp", worldUp);
    v.Field("sources", sources);
}

int LookAtConstraint::AddSource(const ConstraintSource& source) {
    sources.push_back(source);
    return static_cast<int>(sources.size()) - 1;
}

// Later sources move down by one, so indexes that AddSource returned for them shift too.
void LookAtConstraint::RemoveSource(int index) {
    if (index < 0 || index >= sourceCount()) return;
    sources.erase(sources.begin() + index);
}

ConstraintSource LookAtConstraint::GetSource(int index) const {
    if (index < 0 || index >= sourceCount()) return {};
    return sources[static_cast<std::size_t>(index)];
}

void LookAtConstraint::Apply() {
    if (!constraintActive || weight <= 0) return;
    Vector3 sum{0.0f};
    float total = 0;
    for (const ConstraintSource& s : sources) {
        if (!s.sourceTransform || s.weight <= 0) continue;
        sum += s.sourceTransform->position() * s.weight;
        total += s.weight;
    }
    // Guards the division below. With sources at x = 0 and 4 weighing 1 and 3, the centre is 12 /
    // 4 = 3.
    if (total <= 0) return;
    Transform& t = transform();
    const auto look = TryLookRotation(sum / total - t.position(), worldUp);
    if (!look) return;
    const Quaternion target = *look * EulerDegrees(rotationOffset);
    // Starts from the current rotation, so a weight of 0.5 takes an error of 90 degrees to 45,
    // then 22.5, if nothing else moves.
    t.SetRotation(SlerpClamped(t.rotation(), target, weight));
}

}  // namespace engine
