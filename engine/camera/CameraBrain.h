// Sits on the main scene camera and gives it the live virtual camera's view, every frame after
// the game's updates. When the live camera changes, the view blends from where it was to the new
// camera over `blendDuration` seconds of game time along `blendCurve` (0 cuts); a change in the
// middle of a blend starts the next blend from the view of that moment.
#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class CameraBrain : public Component {
public:
    float blendDuration = 1.0f;  // seconds; 0 cuts
    AnimationCurve blendCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);

    void Fields(FieldVisitor& v) override;

    [[nodiscard]] bool IsBlending() const { return blending_; }
    [[nodiscard]] VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    [[nodiscard]] bool IsLive(const VirtualCamera& camera) const { return live_ == &camera; }
    // Blend progress, 0..1 (1 when not blending).
    [[nodiscard]] float BlendProgress() const;

    // Updates the cameras and the view by `dt` (LateUpdate calls it with the frame's game time).
    void ManualUpdate(float dt);

    // The most recently enabled brain, or null.
    [[nodiscard]] static CameraBrain* Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Apply(const CameraState& s);

    Ref<VirtualCamera> live_;
    CameraState from_;
    CameraState output_;
    bool hasOutput_ = false;
    bool blending_ = false;
    float blendTime_ = 0;
};

}  // namespace engine
