/*
 * Writes the local position outright from three looping curves that share one running time, so the
 * object shakes about its parent's origin and not about where it was placed. Resetting goes
 * through the same step as a normal frame.
 */
#include "game/toolkit/motion/ConstantShaking.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/CurveWrap.h"

void ConstantShaking::Step() {
    using engine::EvaluateWrapped;
    using engine::WrapMode;
    transform().SetLocalPosition(
        {EvaluateWrapped(xCurve, startOffset.x + speed.x * t_, WrapMode::Loop) * magnitude.x,
         EvaluateWrapped(yCurve, startOffset.y + speed.y * t_, WrapMode::Loop) * magnitude.y,
         EvaluateWrapped(zCurve, startOffset.z + speed.z * t_, WrapMode::Loop) * magnitude.z});
    // Advances after the pose is written, so the first step after a reset samples each curve
    // exactly at startOffset.
    t_ += engine::Time::deltaTime();
}

void ConstantShaking::Initialize() {
    t_ = 0;
    Step();
}

void ConstantShaking::OnEnable() {
    if (resetOnEnable) Initialize();
}

void ConstantShaking::OnDisable() {
    if (resetOnDisable) Initialize();
}

void ConstantShaking::Set(bool value) {
    // Without this return, a repeated call with the same value would restart a running shake.
    if (value == enabled()) return;
    if (value ? resetOnEnable : resetOnDisable) Initialize();
    SetEnabled(value);
}

void ConstantShaking::Fields(engine::FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("startOffset", startOffset);
    v.Field("magnitude", magnitude);
    v.Field("xCurve", xCurve);
    v.Field("yCurve", yCurve);
    v.Field("zCurve", zCurve);
    v.Field("resetOnEnable", resetOnEnable);
    v.Field("resetOnDisable", resetOnDisable);
}
