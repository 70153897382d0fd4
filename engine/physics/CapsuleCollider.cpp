/*
 * Keeps the radius, full height and axis of a capsule, refuses bad values in the setters with a
 * warning, and hands the fields unscaled to the physics world through Describe.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    // Negated so that NaN is refused along with 0 and negative values.
    if (!(radius > 0) || !std::isfinite(radius)) {
        Log::Warning("CapsuleCollider on " + gameObject().GetPath() +
                     ": a radius that is not above 0 was ignored");
        return;
    }
    radius_ = radius;
    Changed();
}

void CapsuleCollider::SetHeight(float height) {
    // 0 passes, since the world raises the height to at least the diameter when it builds the
    // shape: radius 0.5 with height 0 gives a sphere of diameter 1.
    if (!(height >= 0) || !std::isfinite(height)) {
        Log::Warning("CapsuleCollider on " + gameObject().GetPath() +
                     ": a negative or non-finite height was ignored");
        return;
    }
    height_ = height;
    Changed();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider on " + gameObject().GetPath() +
                     ": the direction is 0, 1 or 2; ignored");
        return;
    }
    direction_ = axis;
    Changed();
}

void CapsuleCollider::Fields(FieldVisitor& visitor) {
    Collider::Fields(visitor);
    visitor.Field("radius", radius_);
    visitor.Field("height", height_);
    visitor.Field("direction", direction_);
}

void CapsuleCollider::Describe(ColliderShape& shape) const {
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center();
    shape.radius = radius_;
    shape.height = height_;
    shape.direction = direction_;
}

}  // namespace engine
