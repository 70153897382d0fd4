// A sphere collider of `radius` around `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float radius);  // above 0; others are ignored with a warning

    void Fields(FieldVisitor& visitor) override;
    void Describe(ColliderShape& shape) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
