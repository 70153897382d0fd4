/*
 * Evaluates a wrapped curve at a running time and sets the local scale from it outright, replacing
 * any scale set elsewhere.
 */
#include "game/toolkit/motion/ConstantScaling.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ConstantScaling::OnEnable() {
    // Enabling restarts the time either way: at 0 with the scale applied at once, or at timeOffset
    // with the scale first written by the next update.
    if (resetOnEnable) {
        _time = 0;
        Apply();
    } else {
        _time = timeOffset;
    }
}

void ConstantScaling::Apply() {
    const float c = engine::EvaluateWrapped(curve, _time, wrapMode);
    // With the default offset and multiplier, a curve value of 0.5 gives a scale of 1.5 on each
    // axis.
    transform().SetLocalScale(offset + multiplier * c);
}

void ConstantScaling::Update() {
    _time += engine::Time::deltaTime() * speed;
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
