/*
 * Sums frame time and rebuilds the whole local rotation from it, so nothing drifts: speed 90 on z
 * gives offset plus 180 degrees after two seconds.
 */
#include "game/toolkit/motion/ConstantRotation.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ConstantRotation::Update() {
    time_ += engine::Time::deltaTime();
    transform().SetLocalEulerAngles(offset + speed * time_);
}

void ConstantRotation::Fields(engine::FieldVisitor& v) {
    v.Field("offset", offset);
    v.Field("speed", speed);
    v.Field("timeOffset", timeOffset);
    v.Field("resetOnDisable", resetOnDisable);
}
