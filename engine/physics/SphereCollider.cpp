/*
 * Validates a sphere's radius, passes it to a field visitor as "radius" and copies it into a
 * collider shape.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    // The negated test also catches NaN, for which `radius > 0` is false; isfinite then rejects
    // infinity.
    if (!(radius > 0) || !std::isfinite(radius)) {
        Log::Warning("SphereCollider on " + gameObject().GetPath() +
                     ": a radius that is not above 0 was ignored");
        return;
    }
    radius_ = radius;
    Changed();
}

void SphereCollider::Fields(FieldVisitor& visitor) {
    Collider::Fields(visitor);
    visitor.Field("radius", radius_);
}

void SphereCollider::Describe(ColliderShape& shape) const {
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center();
    shape.radius = radius_;
}

}  // namespace engine
