/*
 * Keeps the list of enabled cameras, picks the live one, and moves each camera's transform towards
 * its targets. An update places the camera first, then aims it from the new position, then samples
 * the noise into separate fields. State() combines transform and noise on request, so the shake
 * never feeds back into the damping.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraTargetGroup.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/widgets/Canvas.h"

namespace engine {

namespace {
Static<std::vector<VirtualCamera*>> enabledCameras{};
Static<long> enableCounter{0};
}  // namespace

void VirtualCamera::Fields(FieldVisitor& v) {
    v.Field("priority", priority);
    v.Field("follow", follow);
    v.Field("lookAt", lookAt);
    v.Field("followOffset", followOffset);
    v.Field("lookAtOffset", lookAtOffset);
    v.Field("followDamping", followDamping);
    v.Field("lookAtDamping", lookAtDamping);
    v.Field("fieldOfView", fieldOfView);
    v.Field("groupFramingPadding", groupFramingPadding);
    v.Field("maxFramingDistance", maxFramingDistance);
    v.Field("noise", noise);
}

void VirtualCamera::OnEnable() {
    // A fresh, larger number on each enable, so re-enabling a camera makes it win a priority tie.
    enableOrder_ = ++*enableCounter;
    enabledCameras->push_back(this);
    snapNext_ = true;
}

void VirtualCamera::OnDisable() {
    std::erase(*enabledCameras, this);
}

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() {
    return *enabledCameras;
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : *enabledCameras) {
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->enableOrder_ > best->enableOrder_)) {
            best = c;
        }
    }
    return best;
}

CameraState VirtualCamera::State() const {
    const Transform& t = transform();
    CameraState s;
    // The noise is multiplied on the right, so it turns about the camera's own axes; the position
    // offset is rotated by the unshaken rotation for the same reason.
    s.rotation = t.rotation() * noiseRotation_;
    s.position = t.position() + t.rotation() * noisePosition_;
    s.fieldOfView = fieldOfView;
    return s;
}

void VirtualCamera::UpdateCameraState(float dt, double time) {
    Transform& t = transform();
    // Written as a negation so that a zero, negative or NaN dt also snaps instead of reaching
    // DampFactor.
    const bool snap = snapNext_ || !(dt > 0);
    snapNext_ = false;
    if (Transform* target = follow.Get()) {
        Vector3 offset = followOffset;
        if (auto* group = target->gameObject().GetComponent<CameraTargetGroup>()) {
            // Must precede the read of target->position() below, or the camera would follow the
            // group's previous centre.
            group->UpdateTransform();
            Vector3 centre;
            float radius = 0;
            const float length = glm::length(offset);
            // An offset of almost no length has no direction to stretch and would divide by zero
            // below.
            if (group->Bounds(centre, radius) && length > kDirectionEpsilon) {
                // Far enough that the group's sphere fits in the narrower of the view's angles:
                // the vertical one on a landscape screen, the horizontal one on a portrait one.
                const float halfVertical = 0.5f * std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad;
                const Vector2 screen = Canvas::ScreenSize();
                const float aspect = screen.x > 0 && screen.y > 0 ? screen.x / screen.y : 1.0f;
                const float halfHorizontal = std::atan(std::tan(halfVertical) * aspect);
                const float half = std::min(halfVertical, halfHorizontal);
                // With half at 30 degrees, a radius of 10 and padding of 1.15, needed is 11.5 /
                // 0.5 = 23. The default offset is about 12.8 long, so it is scaled by about 1.8.
                // Framing only lengthens an offset: one already longer than maxFramingDistance
                // stays as it is.
                const float needed =
                    std::min(maxFramingDistance, radius * groupFramingPadding / std::sin(half));
                if (needed > length) offset *= needed / length;
            }
        }
        const Vector3 desired = target->position() + offset;
        t.SetPosition(snap ? desired
                           : t.position() +
                                 (desired - t.position()) * DampFactor(followDamping, dt));
    }
    if (Transform* aim = lookAt.Get()) {
        if (auto* group = aim->gameObject().GetComponent<CameraTargetGroup>())
            group->UpdateTransform();
        // When no rotation can be derived from the direction, the transform keeps the one it has.
        if (const auto look = TryLookRotation(aim->position() + lookAtOffset - t.position())) {
            t.SetRotation(snap ? *look
                               : SlerpClamped(t.rotation(), *look, DampFactor(lookAtDamping, dt)));
        }
    }
    noise.Sample(time, noisePosition_, noiseRotation_);
}

}  // namespace engine
