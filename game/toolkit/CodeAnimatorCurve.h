// An authored pair of a curve and a duration: the shape and length of an animation or a shift
// (the time control shapes its time-scale shifts with these). Defaults: the straight line from
// (0, 0) to (1, 1), lasting 0.25 s.
#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/math/AnimationCurve.h"

class CodeAnimatorCurve {
public:
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float time = 0.25f;  // seconds

    [[nodiscard]] const engine::AnimationCurve& Curve() const { return curve; }
    void SetCurve(engine::AnimationCurve value) { curve = std::move(value); }
    [[nodiscard]] float Time() const { return time; }
    void SetTime(float value) { time = value; }

    void Fields(engine::FieldVisitor& v) {
        v.Field("curve", curve);
        v.Field("time", time);
    }
};
