/*
 * Widens one axis by as much as it narrows the other, from a curve read at a running time that
 * begins at a random point.
 */
#include "game/toolkit/motion/ConstantSquash.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ConstantSquash::Awake() {
    _t += engine::Random::Value();
}

void ConstantSquash::Update() {
    if (!_active) return;
    _t += engine::Time::deltaTime() * cycleMultiplier;
    const float a = squashCurve.Evaluate(_t);
    // With scale 0.1 and a curve value of 1, the result is (0.9, 1.1, 0).
    transform().SetLocalScale({1 - a * scale, 1 + a * scale, 0});
}

void ConstantSquash::Deactivate() {
    _active = false;
    // This also drops the random start, so after Activate the curve resumes from time 0.
    _t = 0;
    transform().SetLocalScale({1, 1, 0});
}

void ConstantSquash::Fields(engine::FieldVisitor& v) {
    v.Field("multiplier", multiplier);
    v.Field("cycleMultiplier", cycleMultiplier);
    v.Field("scale", scale);
    v.Field("squashCurve", squashCurve);
}
