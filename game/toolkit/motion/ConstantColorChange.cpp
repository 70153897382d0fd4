/*
 * Advances a looping phase each frame and maps it through the curve to a blend of two colours.
 * Update and Set share the phase and both draw through Apply.
 */
#include "game/toolkit/motion/ConstantColorChange.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/math/CurveWrap.h"

void ConstantColorChange::Awake() {
    if (!image) image = GetComponent<engine::Image>();
}

void ConstantColorChange::Apply() {
    if (engine::Image* i = image.Get()) {
        // Clamped because a curve may overshoot 0 to 1.
        const float k =
            std::clamp(engine::EvaluateWrapped(curve, time_, engine::WrapMode::Loop), 0.0f, 1.0f);
        i->color = engine::Lerp(startColor, endColor, k);
    }
}

void ConstantColorChange::Update() {
    const float t = time_ + engine::Time::deltaTime() * flickerSpeed;
    // Keeps only the fraction, so 0.95 plus 0.1 goes on from 0.05.
    time_ = t - std::floor(t);
    Apply();
}

void ConstantColorChange::Set(bool value) {
    // Drawn here because a disabled component gets no further Update to show the reset.
    if (!value && resetOnDisable) {
        time_ = 0;
        Apply();
    }
    SetEnabled(value);
}

void ConstantColorChange::Fields(engine::FieldVisitor& v) {
    v.Field("flickerSpeed", flickerSpeed);
    v.Field("image", image);
    v.Field("endColor", endColor);
    v.Field("startColor", startColor);
    v.Field("curve", curve);
    v.Field("resetOnDisable", resetOnDisable);
}
