// A weighted group of points that a virtual camera frames: each member has a weight (its pull
// on the centre) and a radius (the room it needs around it). The group's own transform sits at
// the weighted centre, so a camera can follow or look at it like any object; members that are
// gone, or that weigh nothing, are left out. An empty group stays where it was.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Transform;

struct TargetGroupMember {
    Ref<Transform> target;
    float weight = 1;
    float radius = 1;
    template <class V>
    void Fields(V& v) {
        v.Field("target", target);
        v.Field("weight", weight);
        v.Field("radius", radius);
    }
};

class CameraTargetGroup : public Component {
public:
    std::vector<TargetGroupMember> members;  // in the order they were added

    void Fields(FieldVisitor& v) override;

    // Adds the member, or updates its weight and radius when it is one already.
    void AddMember(Transform& target, float weight, float radius);
    void RemoveMember(const Transform& target);
    [[nodiscard]] int FindMember(const Transform& target) const;  // -1 when absent
    void Clear() { members.clear(); }
    [[nodiscard]] bool IsEmpty() const;

    // Weighted centre of the living members, and the radius of a sphere about it that holds
    // every member's own sphere; false when there is no member to frame.
    bool Bounds(Vector3& centre, float& radius) const;
    // Moves the group's transform to the centre (the brain does it before the cameras update).
    void UpdateTransform();
};

}  // namespace engine
