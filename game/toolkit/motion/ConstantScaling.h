// Scales its object along a curve that continues past its end as `wrapMode` says (looping by
// default): local scale = offset + multiplier x curve(time), per axis.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/CurveWrap.h"
#include "engine/math/Math.h"

class ConstantScaling : public engine::Component {
public:
    float speed = 1;
    float timeOffset = 0;
    engine::Vector3 offset{1, 1, 1};
    engine::Vector3 multiplier{1, 1, 1};
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::WrapMode wrapMode = engine::WrapMode::Loop;
    bool resetOnEnable = true;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    float time_ = 0;
};
