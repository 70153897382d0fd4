/*
 * Passes its requests to the static calls of CameraController, which do nothing while there is no
 * controller or group. The enable, start and disable steps act only with addOnEnable, so disabling
 * a target added through Activate alone does not take it out.
 */
#include "game/gameplay/camera/CameraTarget.h"

#include "engine/content/FieldVisitor.h"
#include "game/gameplay/camera/CameraController.h"

void CameraTarget::Activate() {
    CameraController::AddTarget(*this);
}

void CameraTarget::Deactivate() {
    CameraController::RemoveTarget(*this);
}

void CameraTarget::UpdateTarget(float nRadius, float nWeight) {
    radius = nRadius;
    weight = nWeight;
    CameraController::UpdateTarget(*this);
}

void CameraTarget::Fields(engine::FieldVisitor& v) {
    v.Field("addOnEnable", addOnEnable);
    v.Field("radius", radius);
    v.Field("weight", weight);
}

void CameraTarget::OnEnable() {
    if (addOnEnable) Activate();
}

void CameraTarget::Start() {
    if (addOnEnable) Activate();
}

void CameraTarget::OnDisable() {
    if (addOnEnable) Deactivate();
}
