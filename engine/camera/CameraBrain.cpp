/*
 * Updates the enabled virtual cameras once per frame, then writes the live one's state to this
 * object's transform and scene camera. The last view written is kept, and a change of live camera
 * starts a blend from it. Enabled brains share a list whose last entry is the current one.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>
#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/scene/SceneCamera.h"

namespace engine {

namespace {
Static<std::vector<CameraBrain*>> brains{};
}  // namespace

void CameraBrain::Fields(FieldVisitor& v) {
    v.Field("blendDuration", blendDuration);
    v.Field("blendCurve", blendCurve);
}

CameraBrain* CameraBrain::Current() {
    return brains->empty() ? nullptr : brains->back();
}

void CameraBrain::OnEnable() {
    brains->push_back(this);
}

void CameraBrain::OnDisable() {
    // Removes it from any position, so disabling the newest brain makes the previous one current
    // again.
    std::erase(*brains, this);
}

void CameraBrain::LateUpdate() {
    ManualUpdate(Time::deltaTime());
}

float CameraBrain::BlendProgress() const {
    // Written as a negation so that NaN, like zero, skips the division.
    if (!blending_ || !(blendDuration > 0)) return 1.0f;
    return std::clamp(blendTime_ / blendDuration, 0.0f, 1.0f);
}

void CameraBrain::ManualUpdate(float dt) {
    const double now = Time::time();
    // By index, without a copy: a camera update changes no camera's enabled state, and a steady
    // frame must not allocate.
    const std::vector<VirtualCamera*>& cameras = VirtualCamera::Enabled();
    for (std::size_t i = 0; i < cameras.size(); ++i) cameras[i]->UpdateCameraState(dt, now);
    VirtualCamera* live = VirtualCamera::Live();
    if (live != live_.Get()) {
        // The first view ever shown has nothing to blend from, so it cuts.
        if (live && hasOutput_ && blendDuration > 0) {
            from_ = output_;  // from the view of this moment, mid-blend included
            blending_ = true;
            blendTime_ = 0;
        } else {
            blending_ = false;
        }
        live_ = live;
    } else if (blending_) {
        // Skipped on the frame of the change, so a blend starts at progress 0.
        blendTime_ += dt;
        if (blendTime_ >= blendDuration) blending_ = false;
    }
    if (!live) return;  // no live camera: the view stays as it was
    // Read anew each frame, so a blend follows a moving target camera.
    CameraState target = live->State();
    if (blending_) {
        const float k = std::clamp(blendCurve.Evaluate(BlendProgress()), 0.0f, 1.0f);
        target.position = from_.position + (target.position - from_.position) * k;
        target.rotation = SlerpClamped(from_.rotation, target.rotation, k);
        target.fieldOfView = from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * k;
    }
    Apply(target);
}

void CameraBrain::Apply(const CameraState& s) {
    output_ = s;
    hasOutput_ = true;
    transform().SetPositionAndRotation(s.position, s.rotation);
    if (SceneCamera* cam = GetComponent<SceneCamera>()) cam->fieldOfView = s.fieldOfView;
}

}  // namespace engine
