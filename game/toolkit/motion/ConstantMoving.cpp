/*
 * Steps along an axis read afresh each frame, so turning the object bends its path, and a negative
 * movingSpeed reverses it.
 */
#include "game/toolkit/motion/ConstantMoving.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"

void ConstantMoving::Update() {
    engine::Transform& t = transform();
    t.SetPosition(t.position() + (vertical ? t.up() : t.right()) * movingSpeed);
}

void ConstantMoving::Fields(engine::FieldVisitor& v) {
    v.Field("movingSpeed", movingSpeed);
    v.Field("vertical", vertical);
}
