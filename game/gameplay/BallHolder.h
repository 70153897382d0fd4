// A character that takes part in passing: whether it holds the level's ball, how long it has
// held it (which sets the power of its next shot), and the pass itself. Three static registries
// tell the rest of the game who is still in play (Active, ActiveTransform) and who may receive
// the ball now (AvailableBallHolders); all three keep insertion order, so a seeded run draws the
// same targets every time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/math/Math.h"
#include "game/toolkit/IGetNavAgentTargets.h"

class Ball;
class Killable;

// The character's icon on the gameplay screen, told when the character dies.
class ICharacterIcon {
public:
    virtual void Kill() = 0;

protected:
    ~ICharacterIcon() = default;
};

// The character's emoji bubble.
class IEmojiBubble {
public:
    virtual void ShowEmoji() = 0;

protected:
    ~IEmojiBubble() = default;
};

class BallHolder : public engine::Component, public IGetNavAgentTargets {
public:
    // Holders enabled and alive, in enabling order, and their transforms in step.
    static const std::vector<BallHolder*>& Active() { return *active_; }
    static const std::vector<engine::Transform*>& ActiveTransform() { return *activeTransform_; }
    // Holders that may be the target of a pass now, in the order they became available.
    static const std::vector<BallHolder*>& AvailableBallHolders() { return *available_; }
    // Every pass of a living holder: target and power.
    static engine::Event<BallHolder*, float>& OnAnyShootFull() { return *onAnyShootFull_; }
    // The user's character's holder (the one marked isPlayer), or null.
    static BallHolder* PlayerHolder() { return playerHolder_->Get(); }
    // A uniformly drawn available holder; "List is empty" when there is none.
    static BallHolder* GetRandom();

    engine::Event<bool> OnAvailableChange;
    engine::Event<float> OnBallHoldTimerUpdate;
    engine::Event<bool> OnBallSet;
    engine::Event<> OnShoot;
    engine::Event<BallHolder*> OnSuperShoot;
    engine::Event<BallHolder*, float> OnShootFull;

    engine::Ref<Ball> ball;
    engine::Ref<Killable> killable;          // the same object's when not set
    engine::Ref<engine::Component> myEmoji;  // an IEmojiBubble
    engine::Ref<engine::Transform> ballDestinyTransform;
    engine::Ref<engine::GameObject> marker;
    float maxTimeToEmoji = 1;
    engine::Vector2 timeForPowerShot{3, 7};  // hold times of power 0 and 1; y above x
    bool isPlayer = false;                   // the user's character

    void SetBall(Ball* nBall);
    void SetAvailable(bool value);
    void SetHoldTimer(float seconds);
    [[nodiscard]] float HoldTimer() const { return holdTimer_; }
    // (hold time - x) / (y - x), not clamped.
    [[nodiscard]] float GetPower() const;
    void ShootAt(BallHolder* target);
    void ShootAtRandom();
    [[nodiscard]] bool HasBall() const { return static_cast<bool>(ball); }
    void ShowEmoji();
    void SetIcon(engine::Component* icon) { myIcon_ = icon; }
    [[nodiscard]] bool IsAvailable() const { return isAvailable_; }
    // Whether the character is alive (no Killable counts as alive).
    [[nodiscard]] bool IsAlive() const;
    // Where flights aim: ballDestinyTransform, or the holder's own position without one.
    [[nodiscard]] engine::Vector3 DestinyPosition() const;
    // Navigation-target provider: the active holders' transforms.
    [[nodiscard]] const std::vector<engine::Transform*>& Get() const { return ActiveTransform(); }
    [[nodiscard]] const std::vector<engine::Transform*>& GetNavAgentTargets() const override {
        return ActiveTransform();
    }

    // A timeForPowerShot whose y is not above x is refused when the content is read.
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnDead();
    void OnWin();
    void HideMarker();
    void LeaveRegistries();

    float holdTimer_ = 0;
    bool isAvailable_ = false;
    engine::Ref<engine::Component> myIcon_;  // an ICharacterIcon
    engine::ScopedSubscription<> dead_;
    engine::ScopedSubscription<> win_;

    static inline engine::Static<std::vector<BallHolder*>> active_{};
    static inline engine::Static<std::vector<engine::Transform*>> activeTransform_{};
    static inline engine::Static<std::vector<BallHolder*>> available_{};
    static inline engine::Static<engine::Event<BallHolder*, float>> onAnyShootFull_{};
    static inline engine::Static<engine::Ref<BallHolder>> playerHolder_{};
};
