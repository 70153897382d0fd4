/*
 * Swings the object's local height along a sine around the height recorded in Start.
 */
#include "game/toolkit/motion/ConstantFloating.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ConstantFloating::Start() {
    offset_ = transform().localPosition();
    started_ = true;
}

void ConstantFloating::Update() {
    if (!started_) return;
    // Speed 1 adds pi per second, so a full bob takes 2 seconds.
    time_ += engine::Time::deltaTime() * speed * 3.1415927f;
    engine::Vector3 p = transform().localPosition();
    // Only y is replaced, leaving x and z to other movers.
    p.y = offset_.y + std::sin(time_) * height;
    transform().SetLocalPosition(p);
}

void ConstantFloating::Fields(engine::FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("height", height);
}
