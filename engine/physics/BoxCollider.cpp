/*
 * Keeps the full size of a box per axis, loads and saves it through Fields, and hands it unscaled
 * to the physics world through Describe; the world applies the scale when it builds the shape.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    // Written as !(x > 0) so that NaN, which fails every ordering test, is refused too; isfinite
    // catches infinity.
    if (!(size.x > 0 && size.y > 0 && size.z > 0) || !std::isfinite(size.x) ||
        !std::isfinite(size.y) || !std::isfinite(size.z)) {
        Log::Warning("BoxCollider on " + gameObject().GetPath() +
                     ": a size that is not above 0 "
                     "on every axis was ignored");
        return;
    }
    size_ = size;
    Changed();
}

void BoxCollider::Fields(FieldVisitor& visitor) {
    Collider::Fields(visitor);
    visitor.Field("size", size_);
}

void BoxCollider::Describe(ColliderShape& shape) const {
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center();
    shape.size = size_;
}

}  // namespace engine
