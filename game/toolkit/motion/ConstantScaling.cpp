/*
 * Advances a running time and writes the local scale from the curve at that time, replacing what
 * was there; with offset 1 and multiplier 1, a curve value of 0.5 gives scale 1.5.
 */
#include "game/toolkit/motion/ConstantScaling.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ConstantScaling::OnEnable() {
    if (resetOnEnable) {
        time_ = 0;
        Apply();
    } else {
        time_ = timeOffset;
    }
}

void ConstantScaling::Apply() {
    const float c = engine::EvaluateWrapped(curve, time_, wrapMode);
    transform().SetLocalScale(offset + multiplier * c);
}

void ConstantScaling::Update() {
    // The speed scales each step and not the total, so changing it while running causes no jump in
    // scale.
    time_ += engine::Time::deltaTime() * speed;
    Apply();
}

void ConstantScaling::Fields(engine::FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("timeOffset", timeOffset);
    v.Field("offset", offset);
    v.Field("multiplier", multiplier);
    v.Field("curve", curve);
    v.Field("wrapMode", wrapMode);
    v.Field("resetOnEnable", resetOnEnable);
}
