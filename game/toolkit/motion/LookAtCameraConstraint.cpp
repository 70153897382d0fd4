#include "game/toolkit/motion/LookAtCameraConstraint.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneCamera.h"

void LookAtCameraConstraint::OnEnable() {
    if (!constraint) constraint = GetComponent<engine::LookAtConstraint>();
    engine::SceneCamera* cam = engine::SceneCamera::main();
    if (!constraint || !cam) return;  // no main camera: nothing to look at
    constraint->AddSource({&cam->transform(), 1});
    added_ = true;
}

void LookAtCameraConstraint::OnDisable() {
    // Removes only the source it added, so a constraint without one keeps its own sources.
    if (added_ && constraint) constraint->RemoveSource(0);
    added_ = false;
}

void LookAtCameraConstraint::Fields(engine::FieldVisitor& v) {
    v.Field("constraint", constraint);
}
