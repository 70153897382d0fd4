/*
 * Advances a looping phase each frame and turns the curve's value there into a canvas group's
 * opacity. The phase survives disabling unless Set resets it.
 */
#include "game/toolkit/motion/ConstantFlickering.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/math/CurveWrap.h"

void ConstantFlickering::Awake() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

void ConstantFlickering::Apply() {
    if (engine::CanvasGroup* g = canvasGroup.Get()) {
        const float k = std::clamp(
            engine::EvaluateWrapped(alphaCurve, time_, engine::WrapMode::Loop), 0.0f, 1.0f);
        // The blend is already clamped, so the unclamped form stays between the two alphas; with
        // 0.2 and 1, a k of 0.5 gives 0.6.
        g->alpha = engine::LerpUnclamped(startAlpha, endAlpha, k);
    }
}

void ConstantFlickering::Update() {
    const float t = time_ + engine::Time::deltaTime() * flickerSpeed;
    // Dropping whole cycles keeps the phase small however long the effect runs.
    time_ = t - std::floor(t);
    Apply();
}

void ConstantFlickering::Set(bool value) {
    // The opacity at curve(0) must be applied before the component stops updating.
    if (!value && resetOnDisable) {
        time_ = 0;
        Apply();
    }
    SetEnabled(value);
}

void ConstantFlickering::Fields(engine::FieldVisitor& v) {
    v.Field("flickerSpeed", flickerSpeed);
    v.Field("canvasGroup", canvasGroup);
    v.Field("alphaCurve", alphaCurve);
    v.Field("startAlpha", startAlpha);
    v.Field("endAlpha", endAlpha);
    v.Field("resetOnDisable", resetOnDisable);
}
