// A virtual camera: a view the real camera can take. It follows a target at a world offset
// and turns to look at another, each with its own damping; a follow target that is a
// CameraTargetGroup also pulls the camera back along its offset until the group's members fit
// in the view. Without a follow target the camera stays where its transform is; without a
// look-at target it keeps its transform's rotation. Its noise channel shakes the view it hands
// the brain (not its transform).
//
// The live camera is the enabled one with the highest priority (the most recently enabled on a
// tie); the game switches views by activating and deactivating camera objects.
#pragma once

#include <vector>

#include "engine/camera/CameraNoise.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Transform;
class CameraTargetGroup;

struct CameraState {
    Vector3 position{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60;  // vertical, degrees
};

class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset{0, 10, -8};  // world units from the follow target
    Vector3 lookAtOffset{0.0f};
    float followDamping = 0.3f;  // seconds to close most of the gap; 0 snaps
    float lookAtDamping = 0.2f;
    float fieldOfView = 50;
    float groupFramingPadding = 1.15f;  // room around a group, as a factor of its radius
    float maxFramingDistance = 60;      // how far a group may push the camera back
    CameraNoise noise;

    void Fields(FieldVisitor& v) override;

    [[nodiscard]] CameraNoise& Noise() { return noise; }
    // The view with noise, as of the last update.
    [[nodiscard]] CameraState State() const;
    // Moves the camera along its targets by `dt` seconds (the brain calls it every frame).
    void UpdateCameraState(float dt, double time);
    // The next update starts from where the camera is now, without damping.
    void Snap() { snapNext_ = true; }

    // Enabled cameras of active objects, in the order they were enabled.
    [[nodiscard]] static const std::vector<VirtualCamera*>& Enabled();
    // The camera that has the real view: highest priority, latest enabled on a tie; or null.
    [[nodiscard]] static VirtualCamera* Live();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 noisePosition_{0.0f};
    Quaternion noiseRotation_{1, 0, 0, 0};
    bool snapNext_ = true;
    long enableOrder_ = 0;
};

}  // namespace engine
