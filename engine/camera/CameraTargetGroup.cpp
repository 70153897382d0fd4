/*
 * Reduces a list of weighted targets to one sphere: a weighted centre, then the radius that
 * reaches round each counted member. AddMember and RemoveMember match members by the address of
 * their Transform, so adding the same target twice changes the existing entry. UpdateTransform
 * writes the centre to the group's own transform, or leaves it alone when Bounds finds nothing to
 * frame.
 */
#include "engine/camera/CameraTargetGroup.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace engine {

void CameraTargetGroup::Fields(FieldVisitor& v) {
    v.Field("members", members);
}

void CameraTargetGroup::AddMember(Transform& target, float weight, float radius) {
    const int i = FindMember(target);
    if (i >= 0) {
        members[static_cast<std::size_t>(i)].weight = weight;
        members[static_cast<std::size_t>(i)].radius = radius;
        return;
    }
    members.push_back({&target, weight, radius});
}

void CameraTargetGroup::RemoveMember(const Transform& target) {
    std::erase_if(members, [&](const TargetGroupMember& m) { return m.target == &target; });
}

int CameraTargetGroup::FindMember(const Transform& target) const {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].target == &target) return static_cast<int>(i);
    }
    return -1;
}

bool CameraTargetGroup::IsEmpty() const {
    return std::none_of(members.begin(), members.end(),
                        [](const TargetGroupMember& m) { return m.target && m.weight > 0; });
}

bool CameraTargetGroup::Bounds(Vector3& centre, float& radius) const {
    Vector3 sum{0.0f};
    float total = 0;
    for (const TargetGroupMember& m : members) {
        // Written as !(weight > 0) so that a NaN weight is skipped along with zero and negative
        // ones.
        if (!m.target || !(m.weight > 0)) continue;
        sum += m.target->position() * m.weight;
        total += m.weight;
    }
    if (total <= 0) return false;
    centre = sum / total;
    radius = 0;
    // Needs the finished centre, hence a second pass. Weights 1 and 3 at x = 0 and 4 give centre
    // 3; with radius 1 each they reach 4 and 2, so the result is 4.
    for (const TargetGroupMember& m : members) {
        if (!m.target || !(m.weight > 0)) continue;
        radius =
            std::max(radius, glm::length(m.target->position() - centre) + std::max(0.0f, m.radius));
    }
    return true;
}

void CameraTargetGroup::UpdateTransform() {
    Vector3 centre;
    float radius = 0;
    if (Bounds(centre, radius)) transform().SetPosition(centre);
}

}  // namespace engine
