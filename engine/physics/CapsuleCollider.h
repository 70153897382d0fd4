// A capsule collider: `height` is the full height, both caps included (never less than the
// diameter), along `direction` (0 X, 1 Y, 2 Z), around `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    [[nodiscard]] float radius() const { return radius_; }
    [[nodiscard]] float height() const { return height_; }
    [[nodiscard]] int direction() const { return direction_; }
    void SetRadius(float radius);  // above 0
    void SetHeight(float height);  // at least 0
    void SetDirection(int axis);   // 0, 1 or 2

    void Fields(FieldVisitor& visitor) override;
    void Describe(ColliderShape& shape) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
