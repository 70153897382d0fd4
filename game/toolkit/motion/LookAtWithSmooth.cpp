/*
 * Turns the object towards its target by a limited amount each frame, starting from its current
 * facing, so the turn is spread over several frames. Without a target the rotation is left alone.
 */
#include "game/toolkit/motion/LookAtWithSmooth.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

void LookAtWithSmooth::Update() {
    if (!target) return;
    engine::Transform& self = transform();
    // The offset is added to the forward before every turn, so a non-zero one keeps acting each
    // frame. Multiplying speed by the frame time keeps the turning rate independent of the frame
    // rate.
    const engine::Vector3 dir = engine::RotateTowards(self.forward() + directionOffset,
                                                      target->position() - self.position(),
                                                      speed * engine::Time::deltaTime(), 0.0f);
    // A target on the object itself, or an offset that cancels the forward, gives no direction.
    if (const auto look = engine::TryLookRotation(dir)) self.SetRotation(*look);
}

void LookAtWithSmooth::Fields(engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("speed", speed);
    v.Field("directionOffset", directionOffset);
}
