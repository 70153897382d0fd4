// The one ball of a level. It comes out of the monster's house (or the boss portal), makes a
// first jump to a character and then flies from holder to holder at every pass: straight at a
// fixed speed (a normal flight) or, for a strong shot, starting along the level's forward axis
// and curving onto the target with a turn rate that grows (a super flight). The ball is bound
// to the holder it flies to or rests on; IsHoldByPlayer reports that binding.
//
// Every flight ends: arrival is tested along the segment the ball covers in a frame (so a fast
// ball never overshoots or circles its target), a target that dies or goes away mid-flight
// sends the ball to another holder, and maxFlightTime lands a flight that has lasted too long.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/math/Math.h"
#include "game/bases/MonoSingleton.h"
#include "game/toolkit/CoreExtentions.h"

class AudioEventEmitter;
class BallHolder;
class Killable;

class Ball : public MonoSingleton<Ball> {
public:
    engine::Event<> OnTransitionStart;
    engine::Event<> OnTransitionEnd;

    engine::Ref<engine::Component> normalTrail;  // switched on only while the ball flies
    engine::Ref<engine::GameObject> kameHaParticles;
    engine::Ref<BallHolder> ballHolder;
    engine::Ref<BallHolder> previousBallHolder;
    engine::Ref<AudioEventEmitter> ballReleaseSfx;
    engine::Ref<AudioEventEmitter> ballReciveSfx;
    engine::Ref<engine::GameObject> trailAndParticles;  // the super-shot trail
    engine::Vector2 maxDegrees{10, 90};  // super flight turn rate, radians per second
    float progressDuration = 1;
    float shakeAmplitude = 1;
    float shakeDuration = 0.8f;
    float shakeFrequency = 3;
    engine::Vector2 speedMinMax{16, 30};
    float normalSpeed = 8;
    float distanceThreshold = 0.5f;
    float delayToFirstJump = 2;
    float maxFlightTime = 8;  // seconds; a flight still going then lands on its target
    engine::Ref<engine::Transform> monsterTransform;
    engine::Vector3 initialPosition{0.0f};
    engine::Ref<engine::Component> floating;  // the idle bobbing

    // Puts the level's ball into play (nothing when the level has none).
    static void InitializeGameplay(bool isBossLevel);

    void StartAnimating(bool isBossLevel);
    void ActivateFloating();
    void AnimateGetOutOfHouse(float t);
    void AnimateGetOutOfPortal(float t);
    void GoToFirstTarget();
    void GoToPlayer(float speedIntensity);
    void GoToRandom(float speedIntensity);
    void GoTo(BallHolder* nBallHolder, float speedIntensity);
    void SetBallHolder(BallHolder* target);
    void SetPreviousBallHolder(BallHolder* holder) { previousBallHolder = holder; }
    void ShowEmojiOnPrevious();
    void OnHolder(float ignored);
    void OnWin();
    void SetBossOrNot(bool isBossLevel);
    [[nodiscard]] static float SuperBallThreshold();
    [[nodiscard]] bool IsHoldByPlayer() const;
    [[nodiscard]] bool IsFlying() const { return routine_.IsRunning(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine TransitionAnimation(engine::Ref<BallHolder> target, float speedIntensity);
    // One frame of a flight; true once the ball has arrived.
    bool NormalStep(const engine::Vector3& destiny, float speed, float dt);
    bool SuperStep(const engine::Vector3& destiny, float speed, float dt, float& progress);
    // True when the flight goes on toward `target`; false when it was replaced or must end.
    bool HolderCheck(const engine::Ref<BallHolder>& target);
    void TransitionStart();
    void TransitionEnd();
    void OnHolderDead();
    void SetTrailEmitting(bool on);
    void SetTrailAndParticles(bool on);
    // Off any parent, and onto a holder's ball point, both at the ball's own world size.
    void Unparent();
    void ParentTo(engine::Transform& parent);

    RoutineSlot routine_;
    RoutineSlot routineAnim_;
    RoutineSlot routineDelay_;
    bool inPlay_ = false;                // InitializeGameplay has run
    engine::Vector3 ownScale_{1, 1, 1};  // world scale at creation
    engine::ScopedSubscription<> win_;
    engine::ScopedSubscription<> preExit_;
    // The bound holder's death subscription; its Killable may be destroyed first.
    engine::ScopedSubscription<> holderDead_;
    void DropHolderDead();

    static inline engine::Static<int> count_{0};
};
