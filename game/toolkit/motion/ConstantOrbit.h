// Circles a centre (a target's position, or a fixed point) along three sine waves, facing the
// point of its path projected to the ground.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class ConstantOrbit : public engine::Component {
public:
    engine::Ref<engine::Transform> targetTransform;
    engine::Vector3 targetPosition{0.0f};
    engine::Vector3 axisMultiplier{1, 0, 1};
    float radius = 1;
    float speedMultiplier = 1;
    bool useRandomOffset = true;
    engine::Vector3 offset{0.0f};  // phase of each axis, radians

    void Step();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override { t_ = 0; }
    void Update() override { Step(); }

private:
    float t_ = 0;
};
