// Shakes its object's local position along three repeating curves, one per axis.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

class ConstantShaking : public engine::Component {
public:
    engine::Vector3 speed{1, 0, 0};
    engine::Vector3 startOffset{0.0f};
    engine::Vector3 magnitude{1, 1, 1};
    engine::AnimationCurve xCurve, yCurve, zCurve;  // repeat past their end
    bool resetOnEnable = true;
    bool resetOnDisable = true;

    // Enables or disables the shake; only a change does anything (resetting first when its
    // flag says so).
    void Set(bool value);
    // Back to the start pose.
    void Initialize();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Step(); }

private:
    void Step();
    float t_ = 0;
};
