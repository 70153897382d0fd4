/*
 * Moves the object around a centre by three sine waves, one per axis, that share a clock but have
 * their own phases and amplitudes. Each step advances the clock, turns the object, then places it.
 */
#include "game/toolkit/motion/ConstantOrbit.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

void ConstantOrbit::Awake() {
    // Random phases replace the authored offset, so objects with equal settings don't move in
    // unison.
    if (useRandomOffset) {
        offset = {engine::Random::Range(0.0f, 3.1415927f), engine::Random::Range(0.0f, 3.1415927f),
                  engine::Random::Range(0.0f, 3.1415927f)};
    }
    // Puts the object on its path at creation instead of leaving it at its authored position.
    Step();
}

void ConstantOrbit::Step() {
    t_ += engine::Time::deltaTime() * speedMultiplier;
    // With equal phases the axes rise and fall together, giving a straight line; differing phases
    // open it into a loop.
    const engine::Vector3 v = engine::Vector3(std::sin(t_ + offset.x) * axisMultiplier.x,
                                              std::sin(t_ + offset.y) * axisMultiplier.y,
                                              std::sin(t_ + offset.z) * axisMultiplier.z) *
                              radius;
    engine::Transform& self = transform();
    // Faces the ground point of its offset; a zero offset (or one straight up) has no direction.
    if (engine::HasDirection(v)) {
        if (const auto look =
                engine::TryLookRotation(engine::Vector3(v.x, 0, v.z) - self.position())) {
            self.SetRotation(*look);
        }
    }
    // Read anew each step, so a moving target carries the orbit along; the fixed position serves
    // when there is no target.
    const engine::Vector3 centre = targetTransform ? targetTransform->position() : targetPosition;
    self.SetPosition(centre + v);
}

void ConstantOrbit::Fields(engine::FieldVisitor& v) {
    v.Field("targetTransform", targetTransform);
    v.Field("targetPosition", targetPosition);
    v.Field("axisMultiplier", axisMultiplier);
    v.Field("radius", radius);
    v.Field("speedMultiplier", speedMultiplier);
    v.Field("useRandomOffset", useRandomOffset);
    v.Field("offset", offset);
}
