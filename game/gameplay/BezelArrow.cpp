/*
 * Flattens the direction to the target every frame and rebuilds the pivot's rotation from it and
 * the pivot's current up axis.
 */
#include "game/gameplay/BezelArrow.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"

void BezelArrow::Fields(engine::FieldVisitor& v) {
    v.Field("pivot", pivot);
    v.Field("target", target);
}

void BezelArrow::Turn() {
    const engine::Transform* to = target.Get();
    if (!to) return;
    engine::Transform& turned = pivot ? *pivot.Get() : transform();
    engine::Vector3 d = to->position() - turned.position();
    d.y = 0;
    if (!(engine::Length(d) > 1e-6f)) return;
    const engine::Vector3 up = turned.rotation() * engine::Vector3(0, 1, 0);
    // When no rotation can be built from the two directions, the pivot keeps its present one.
    if (const auto look = engine::TryLookRotation(d, up)) turned.SetRotation(*look);
}
