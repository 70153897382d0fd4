// Squashes and stretches a flat object (its local z scale is 0) along a curve, out of step with
// its neighbours (a random start).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

class ConstantSquash : public engine::Component {
public:
    engine::Vector3 multiplier{1, 1, 1};  // kept for content; not read
    float cycleMultiplier = 1;
    float scale = 0.1f;
    engine::AnimationCurve squashCurve;

    void Activate() { active_ = true; }
    // Stops and leaves a local scale of (1, 1, 0).
    void Deactivate();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float t_ = 0;
    bool active_ = true;
};
