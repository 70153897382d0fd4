/*
 * Overwrites the world rotation with identity after the frame's updates have run.
 */
#include "game/gameplay/LockRotation.h"

#include "engine/core/Transform.h"

void LockRotation::LateUpdate() {
    transform().SetRotation(engine::Quaternion(1, 0, 0, 0));
}
