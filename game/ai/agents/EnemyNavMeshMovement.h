// The walking of a computer-driven character on the navigation mesh. Without a behaviour tree it
// is the character's whole movement: wander to random nearby points on a timer, and flee from the
// monster on a second timer that runs down only while the monster is near. With a tree it only
// feeds the animator, reports whether the character plays and times the speed power-up; the
// tree's nodes steer the agent.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "game/gameplay/powerups/IUsePowerUp.h"
#include "game/gameplay/powerups/Speed.h"
#include "game/toolkit/AnimationCurveSampler.h"
#include "game/toolkit/IPlay.h"

namespace engine {
class NavMeshAgent;
}
class Monster;
class CharacterAnimatorController;

class EnemyNavMeshMovement final
    : public engine::Component,
      public IPlay,
      public Gameplay::PowerUps::IUsePowerUp<Gameplay::PowerUps::Speed> {
public:
    engine::Ref<engine::NavMeshAgent> navMeshAgent;       // found on the same object when not set
    float walkRadius = 5;                                 // radius of random wandering points
    float evadeRadius = 10;                               // distance of flee points
    engine::Vector2 changeDirectionTimerMinMax{0.2f, 5};  // wandering timer range, seconds
    float destinationReachedThreshold = 0.2f;
    engine::AnimationCurve timerDistributionCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
    engine::Ref<engine::GameObject> speedTrail;  // shown while a speed power-up lasts
    engine::Vector2 evadeTimerMinMax{0.2f, 2};   // flee timer range, seconds
    engine::Vector2 delayToStartMoving{0, 1.5f};
    float evadingDistance = 5;          // monster distance within which the flee timer runs
    float tutorialEvadingDistance = 2;  // the same on a tutorial level
    bool useBehaviourTree = false;      // the tree steers; this component does not

    void Fields(engine::FieldVisitor& v) override;

    void EnabledAgent();
    void DisableAgent();
    void UsePowerUp(float extraSpeed, float duration);
    void UsePowerUp(Gameplay::PowerUps::Speed& powerUp) override {
        UsePowerUp(powerUp.ExtraSpeed(), powerUp.Duration());
    }
    void StopSpeedPowerUp();
    [[nodiscard]] bool IsPlaying() const override { return playing_; }
    // Starts playing after the random delay (each time a level's gameplay has been entered).
    void Initialize();

    // One of the movement's timers: a fresh count each time it is set, never restarted. Plain
    // values, so the steady per-step work allocates nothing.
    struct Timer {
        float duration = 0;  // seconds of game time
        float elapsed = 0;
        bool running = false;
        void Set(float seconds) {
            duration = seconds;
            elapsed = 0;
            running = true;
        }
        // Advances the count; true once, in the step that completes it.
        bool Tick(float step) {
            if (!running) return false;
            elapsed += step;
            if (elapsed < duration) return false;
            running = false;
            return true;
        }
    };

    // Test and debugging views.
    [[nodiscard]] const Timer& ChangeDirectionCountdown() const {
        return changeDirectionCountdown_;
    }
    [[nodiscard]] const Timer& EvadeCountdown() const { return evadeCountdown_; }
    [[nodiscard]] float EvadingDistanceSqr() const { return evadingDistanceSqr_; }
    // The movement fed to the character's animator each physics step (agent speed / its speed).
    [[nodiscard]] float MoveAnimation() const { return moveAnimation_; }
    [[nodiscard]] bool HasSpeedPowerUp() const { return speedPowerUpTimer_.running; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void SetNextRandomPosition();
    void ResetChangeDirectionTimer();
    void ResetEvadeTimer();
    void SetEvadePosition();
    [[nodiscard]] float EnemiesSpeed() const;
    engine::Routine StartAfter(float seconds);

    std::unique_ptr<AnimationCurveSampler> curveSampler_;
    Timer changeDirectionCountdown_;
    Timer evadeCountdown_;
    Timer speedPowerUpTimer_;
    engine::Ref<engine::Component> monster_;                       // the level's monster
    engine::Ref<CharacterAnimatorController> animatorController_;  // the character's rig's
    float evadingDistanceSqr_ = 25;
    float moveAnimation_ = 0;
    bool playing_ = false;
    bool starting_ = false;
    engine::ScopedSubscription<> gameplayEntered_;
};
