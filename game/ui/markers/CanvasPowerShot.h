// The charge bar over the user's character while it holds the ball: it fills from the hold time
// at which a shot starts gaining power to the one of a full-power shot, plays a charging sound,
// arms a full-charge sound for the next shot once full, and shakes and flickers once a super shot
// is ready. The bar sits on a screen-space canvas and follows the holder's projected position.
// Without a holder set in content it watches the user's character of each level played.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/services/audio/OneShotSound.h"

namespace engine {
class Image;
}
class AudioEventEmitter;
class BallHolder;
class ConstantColorChange;
class ConstantShaking;

class CanvasPowerShot final : public engine::Component {
public:
    engine::Ref<BallHolder> ballHolder;  // none: the user's character's, looked up per level
    engine::Ref<engine::Image> fillRenderer;
    engine::Ref<engine::GameObject> fillBarContainer;  // follows the holder
    engine::Ref<AudioEventEmitter> energyChargeSFX;
    OneShotSound energyShootSFX;
    engine::Ref<ConstantColorChange> colorChange;
    engine::Ref<ConstantShaking> constantShaking;
    engine::Vector3 worldOffset{0, 2.4f, 0};  // above the holder's position

    void Fields(engine::FieldVisitor& v) override;

    // The holder's charge now: 0 at timeForPowerShot.x, 1 at .y, not clamped. Equal times give
    // a step (0 before, 1 from then on) instead of a division by zero.
    [[nodiscard]] static float Charge(float holdTime, engine::Vector2 timeForPowerShot);

    void UpdateFill();
    void OnBallSet(bool value);
    void SetSuperBallReady(bool value);
    void ShootCharged();

    [[nodiscard]] bool IsFullCharge() const { return fullCharge_; }
    [[nodiscard]] bool IsPlayingSfx() const { return playingSFX_; }
    [[nodiscard]] bool IsBarShown() const;
    [[nodiscard]] BallHolder* Holder() const { return bound_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Bind(BallHolder* holder);
    void ShowBar(bool show);
    void StopSfx();

    engine::Ref<BallHolder> bound_;
    bool playingSFX_ = false;
    bool fullCharge_ = false;
    engine::ScopedSubscription<float> holdTimer_;
    engine::ScopedSubscription<bool> ballSet_;
    engine::ScopedSubscription<> shoot_;
    engine::ScopedSubscription<> start_;
};
