// The user's character: runs where the joystick points with a speed scaled by how far the knob
// is pushed, turns smoothly toward its running direction, and passes the ball when the finger is
// lifted, to the nearest character its field of view sees. It counts the coins picked up in the
// level and can run faster for a while with the speed power-up.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/ai/perception/FieldOfView.h"
#include "game/bases/MonoSingleton.h"
#include "game/gameplay/powerups/IUsePowerUp.h"
#include "game/gameplay/powerups/Speed.h"
#include "game/toolkit/AutoCountdown.h"

namespace engine {
class Rigidbody;
}
class BallHolder;
class CharacterAnimatorController;
class CharacterSkinController;
class JoystickManager;
class CharacterInvisibility;
class CharacterSkin;
class FireworksController;
class Killable;

class Player final : public MonoSingleton<Player>,
                     public Gameplay::PowerUps::IUsePowerUp<Gameplay::PowerUps::Speed> {
public:
    // Raised each time the user's character passes the ball while alive.
    static engine::Event<>& OnShootBall() { return *onShootBall_; }

    static constexpr float kOutlinePlaying = 0.04f;
    static constexpr float kOutlineWin = 0.02f;

    engine::Ref<CharacterSkinController> characterSkinController;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<FieldOfView> fieldOfView;
    engine::Ref<BallHolder> ballHolder;
    engine::Ref<CharacterAnimatorController> animatorController;
    engine::Ref<CharacterInvisibility> invisibility;
    engine::Ref<engine::GameObject> speedTrail;  // shown while the speed bonus lasts
    // Played on a win; none: the scene's shared FireworksController, moved to this character.
    engine::Ref<FireworksController> fireworks;

    // Set by the tutorial: the field of view updated while holding the ball, with or without
    // a target in sight.
    std::function<void()> OnTargetOnRange;
    std::function<void()> OnTargetsOutOfRange;

    void Fields(engine::FieldVisitor& v) override;

    [[nodiscard]] float TotalSpeed() const { return movementSpeed_ + bonusSpeed_; }
    [[nodiscard]] float BonusSpeed() const { return bonusSpeed_; }

    void Move(engine::Vector3 dir);
    void Stop();
    void OnRelease();
    // The speed power-up: extra speed for `duration` seconds; a second one replaces the first.
    void UsePowerUp(float extraSpeed, float duration);
    void UsePowerUp(Gameplay::PowerUps::Speed& powerUp) override {
        UsePowerUp(powerUp.ExtraSpeed(), powerUp.Duration());
    }
    void StopBonusSpeed();
    // The menu's rewarded invisibility, for the tunables' startInvisibilityDuration.
    void MakeInvisible();
    void AddCollectedCoins(int coins) { collectedCoins_ += coins; }
    [[nodiscard]] int GetCollectedCoins() const { return collectedCoins_; }
    void OnSkinSelected(CharacterSkin* skin);
    void OnWin();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnBallSet(bool hasBall);
    void OnFieldOfViewTargetsUpdate(const FieldOfView::Targets& targets);
    void OnDead();
    void OnTombAppear();
    void SetVelocity(const engine::Vector3& v);
    [[nodiscard]] float StickForce() const;

    float rotationSpeed_ = 5;
    float movementSpeed_ = 5;
    float bonusSpeed_ = 0;
    int collectedCoins_ = 0;
    std::unique_ptr<AutoCountdown> speedPowerUpTimer_;
    bool tickingSpeedTimer_ = false;
    engine::Ref<Killable> killable_;

    // The joystick lives in the interface scene and may be gone first: its subscriptions are
    // ended through a weak handle, only while it still exists.
    engine::ScopedSubscription<engine::Vector3> move_;
    engine::ScopedSubscription<> stop_;
    engine::ScopedSubscription<> release_;
    engine::ScopedSubscription<CharacterSkin*> skinSelected_;
    engine::ScopedSubscription<> win_;
    engine::ScopedSubscription<bool> ballSet_;
    engine::ScopedSubscription<const FieldOfView::Targets&> targetsUpdate_;
    engine::ScopedSubscription<> dead_;
    engine::ScopedSubscription<> tombAppear_;
    engine::ScopedSubscription<> shoot_;

    static inline engine::Static<engine::Event<>> onShootBall_{};
};
