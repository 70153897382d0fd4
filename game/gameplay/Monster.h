// The level's hunter. It comes out of its house (or, in a boss level, out of the portal, bigger
// and with the boss body) shortly after the ball, then pursues a target point with a physics
// body: a force toward the point at every physics step, with force, damping and turning speed
// that grow along curves the longer the chase and the level last. Every pass of a living holder
// makes it leap toward the receiver. A character that it touches while chasing dies; after each
// contact it rests and starts over. The chase is softer while the ball belongs to the user.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/physics/TriggerListener.h"
#include "game/bases/MonoSingleton.h"
#include "game/toolkit/CoreExtentions.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class TrailRenderer;
}  // namespace engine
class AnimatedContainer;
class BallHolder;
class PlayWithEvent;

class Monster : public MonoSingleton<Monster>, public engine::TriggerListener {
public:
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> col;  // the kill sensor, on only while chasing
    engine::Ref<AnimatedContainer> emoticonContainer;
    float playerChasingDragMultiplier = 0.8f;
    float playerChasingForceMultiplier = 0.8f;
    float playerJumpMultiplier = 0.8f;
    float playerChasingTimerMultiplier = 1.2f;
    float startForce = 16;
    float endForce = 32;
    engine::AnimationCurve curveForce = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float startDrag = 0.3f;
    float endDrag = 2;
    engine::AnimationCurve curveDrag = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float startLookRotationSpeed = 8;
    float endLookRotationSpeed = 16;
    engine::AnimationCurve curveLookRotationSpeed = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float timeToStartChasingAgain = 2;
    float timeToReachMaxAddedValues = 120;  // above 0
    float maxForceToAdd = 30;
    float maxDragToAdd = 2;
    engine::Ref<PlayWithEvent> monsterSFXPlayer;  // index 1 leap, 2 kill; the body's own
    engine::Ref<engine::GameObject> containerNormal;
    engine::Ref<engine::GameObject> containerBoss;
    engine::Ref<engine::Animator> animatorNormal;
    engine::Ref<engine::Animator> animatorBoss;
    engine::Ref<engine::Animator> animator;  // the active body's
    engine::Ref<engine::Transform> target;
    engine::Vector3 targetPosition{0.0f};
    engine::Vector2 jumpForce{5, 30};
    engine::Ref<engine::GameObject> trailContainer;
    engine::Ref<engine::TrailRenderer> trail_L;  // whose point count decides when the trail hides
    engine::AnimationCurve curveAppearAnim = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float distanceToStartAttackAnim = 6;
    float timeToResetAttackAnim = 1;

    // Starts the bubble timer and the appearance of the level's monster (if there is one).
    static void InitializeGameplay();

    void StopAll();
    // Leap toward the holder that a pass goes to, with the pass's power.
    void Jump(BallHolder* ballHolder, float power);
    void Jump(const engine::Vector3& position, float charge);
    void StopChase();
    void StartChaseWithDelay(float delay, bool firstTime);
    void StartChase();
    void InitializeChase();
    void StartChasingForTheFirstTime();
    void SetBoss();
    void GameStarted();

    [[nodiscard]] engine::Vector3 TargetPosition() const;
    [[nodiscard]] bool HasTargetTransform() const { return static_cast<bool>(target); }
    [[nodiscard]] bool IsPlaying() const { return isPlaying_; }
    [[nodiscard]] bool IsChasing() const { return chasing_; }
    [[nodiscard]] float Force() const { return force_; }
    [[nodiscard]] float Drag() const { return drag_; }
    [[nodiscard]] float LookRotationSpeed() const { return lookRotationSpeed_; }
    [[nodiscard]] bool IsBossLevel() const { return isBossLevel_; }
    [[nodiscard]] engine::Vector3 FinalScale() const { return finalScale_; }
    [[nodiscard]] bool DidAttackAnim() const { return didAttackAnim_; }

    // A ramp time that is not above 0 is refused when the content is read.
    void Fields(engine::FieldVisitor& v) override;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine AppearAnimation(float duration);
    engine::Routine AppearAnimationBoss(float duration);
    void ShowEmoticonWithDelay();
    void UpdateLookRotation(float dt);
    void ShowTrail();
    void PlaySound(int index);
    void SetSensor(bool on);
    void SetAnimFloat(const char* name, float value);

    bool chasing_ = false;
    bool isPlaying_ = false;
    bool isBossLevel_ = false;
    float force_ = 0;
    float drag_ = 0;
    float lookRotationSpeed_ = 0;
    float timerChasing_ = 0;
    float timerTotal_ = 0;
    engine::Vector3 finalScale_{1.0f};
    engine::Vector3 initialPosition_{0.0f};
    bool didAttackAnim_ = false;
    float timeSinceAtackAnim_ = 0;
    RoutineSlot waitToStartChaseRoutine_;
    RoutineSlot waitToShowEmoticon_;
    RoutineSlot appearRoutine_;
    engine::ScopedSubscription<BallHolder*, float> shootFull_;
    engine::ScopedSubscription<> gameStarted_;
};
