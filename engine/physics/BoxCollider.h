// A box collider: `size` is the full size per axis, around `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    [[nodiscard]] Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);  // each axis above 0; others are ignored with a warning

    void Fields(FieldVisitor& visitor) override;
    void Describe(ColliderShape& shape) const override;

private:
    Vector3 size_{1.0f};
};

}  // namespace engine
