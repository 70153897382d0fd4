/*
 * Runs a time from a random start below or at 1 and turns the curve's value into opposite changes
 * of x and y, until Deactivate stops it.
 */
#include "game/toolkit/motion/ConstantSquash.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ConstantSquash::Awake() {
    t_ += engine::Random::Value();
}

void ConstantSquash::Update() {
    if (!active_) return;
    t_ += engine::Time::deltaTime() * cycleMultiplier;
    const float a = squashCurve.Evaluate(t_);
    // What x loses y gains: a curve value of 0.5 with scale 0.1 gives (0.95, 1.05, 0).
    transform().SetLocalScale({1 - a * scale, 1 + a * scale, 0});
}

void ConstantSquash::Deactivate() {
    active_ = false;
    t_ = 0;
    transform().SetLocalScale({1, 1, 0});
}

void ConstantSquash::Fields(engine::FieldVisitor& v) {
    v.Field("multiplier", multiplier);
    v.Field("cycleMultiplier", cycleMultiplier);
    v.Field("scale", scale);
    v.Field("squashCurve", squashCurve);
}
