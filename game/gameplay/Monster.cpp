/*
 * Runs the monster from its sunken start to repeated chases. Entering the gameplay state picks the
 * normal or boss body; InitializeGameplay then plays the entrance, whose end schedules the first
 * chase. While chasing, Update works out force, drag and turn speed from two timers, and
 * FixedUpdate applies the force toward the target. Touching a victim ends the chase, schedules the
 * next and kills the victim. Two flags steer this: isPlaying_ turns on with the first chase,
 * chasing_ goes on and off with each one.
 */
#include "game/gameplay/Monster.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameState.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Killable.h"
#include "game/services/audio/PlayWithEvent.h"
#include "game/toolkit/AnimatedContainer.h"

namespace GameStates {
class GameplayState;
}

namespace {
// At or below this length a vector is treated as having no direction, which avoids normalizing
// zero.
constexpr float kTinyLength = 1e-5f;
using GameplayStateBase = GameStateMachineCore::GameState<GameStates::GameplayState>;

bool BallHeldByPlayer() {
    const Ball* ball = Ball::Instance();
    return ball && ball->IsHoldByPlayer();
}
}  // namespace

// Needs GameStarted to have run, since SetBoss there sets the animator, the final scale and the
// boss flag used here. Without an enabled monster it does nothing.
void Monster::InitializeGameplay() {
    Monster* monster = Instance();
    if (!monster || !monster->isActiveAndEnabled()) return;
    monster->ShowEmoticonWithDelay();
    if (engine::Animator* a = monster->animator.Get()) a->SetTrigger("rise");
    if (monster->isBossLevel_) {
        monster->StartCoroutine(monster->AppearAnimationBoss(1), &monster->appearRoutine_);
    } else {
        monster->StartCoroutine(monster->AppearAnimation(1.5f), &monster->appearRoutine_);
    }
}

void Monster::ShowEmoticonWithDelay() {
    CoreExtentions::WaitAndExecute(*this, waitToShowEmoticon_, 0.5f, false, [this] {
        if (AnimatedContainer* bubble = emoticonContainer.Get()) bubble->Open();
    });
}

// Grows the normal monster from scale 0.2 to its final scale along curveAppearAnim. With a final
// scale of 1, a curve value of 0.5 gives 0.2 + 0.8 * 0.5 = 0.6. The exit test comes after the
// scale is set, so the step at t >= 1 is still applied before the chase is scheduled.
engine::Routine Monster::AppearAnimation(float duration) {
    transform().SetPosition(initialPosition_);
    float t = 0;
    for (;;) {
        co_await engine::EndOfFrame{};
        t += engine::Time::deltaTime() / duration;
        const float k = std::clamp(curveAppearAnim.Evaluate(t), 0.0f, 1.0f);
        transform().SetLocalScale(engine::Vector3(0.2f) +
                                  (finalScale_ - engine::Vector3(0.2f)) * k);
        if (t >= 1) break;
    }
    StartChasingForTheFirstTime();
}

// Scales like AppearAnimation but linearly, and climbs as well: from 2 below the start height, so
// halfway through it is 1 below.
engine::Routine Monster::AppearAnimationBoss(float duration) {
    float t = 0;
    for (;;) {
        co_await engine::EndOfFrame{};
        t += engine::Time::deltaTime() / duration;
        const float k = std::clamp(t, 0.0f, 1.0f);
        transform().SetPosition({initialPosition_.x,
                                 engine::Lerp(initialPosition_.y - 2, initialPosition_.y, k),
                                 initialPosition_.z});
        transform().SetLocalScale(engine::Vector3(0.2f) +
                                  (finalScale_ - engine::Vector3(0.2f)) * k);
        if (t >= 1) break;
    }
    if (engine::Animator* boss = animatorBoss.Get()) {
        boss->transform().SetLocalPosition({0, 0, 0});
    }
    StartChasingForTheFirstTime();
}

void Monster::StartChasingForTheFirstTime() {
    if (engine::Rigidbody* body = rb.Get()) body->SetVelocity({0, 0, 0});
    StartChaseWithDelay(GeneralGameplayManager::Instance().monsterWaitBeforeStartChasing, true);
}

// A negative delay means timeToStartChasingAgain; zero is kept as a real delay. The first run also
// raises isPlaying_, and until then Update and Jump do nothing.
void Monster::StartChaseWithDelay(float delay, bool firstTime) {
    const float wait = delay < 0 ? timeToStartChasingAgain : delay;
    CoreExtentions::WaitAndExecute(*this, waitToStartChaseRoutine_, wait, false, [this, firstTime] {
        if (firstTime) isPlaying_ = true;
        StartChase();
        if (AnimatedContainer* bubble = emoticonContainer.Get()) {
            bubble->Close();
        }
    });
}

void Monster::StartChase() {
    chasing_ = true;
    InitializeChase();
}

// Puts the ramps back to their start values for this chase; timerTotal_ is left running, so later
// chases still gain from the whole level's time.
void Monster::InitializeChase() {
    SetSensor(true);
    timerChasing_ = 0;
    force_ = startForce;
    drag_ = startDrag;
    lookRotationSpeed_ = startLookRotationSpeed;
    SetAnimFloat("velocity", 0);
    timeSinceAtackAnim_ = 0;
    didAttackAnim_ = false;
    // An attack trigger left unused by the last chase would otherwise fire in this one.
    if (engine::Animator* a = animator.Get()) a->ResetTrigger("attack");
}

void Monster::SetAnimFloat(const char* name, float value) {
    if (engine::Animator* a = animator.Get()) a->SetFloat(name, value);
}

// Also cancels a chase that is still waiting to start, so a restart must be scheduled after this
// call. isPlaying_ is left alone: once playing, the monster keeps turning toward its target and
// can still leap.
void Monster::StopChase() {
    chasing_ = false;
    SetSensor(false);
    if (engine::Rigidbody* body = rb.Get()) body->SetVelocity({0, 0, 0});
    waitToStartChaseRoutine_.Stop();
}

void Monster::StopAll() {
    SetSensor(false);
    StopChase();
}

void Monster::SetSensor(bool on) {
    if (engine::Collider* sensor = col.Get()) sensor->SetEnabled(on);
}

engine::Vector3 Monster::TargetPosition() const {
    if (const engine::Transform* t = target.Get()) return t->position();
    return targetPosition;
}

void Monster::Jump(BallHolder* ballHolder, float power) {
    if (!ballHolder) return;
    Jump(ballHolder->transform().position(), power);
}

// Replaces the velocity instead of adding to it, so the current motion does not change the leap.
// With jumpForce (4, 10), a charge of 0.5 gives speed 7; when the player holds the ball, the
// multiplier applies after the clamp. chasing_ is not tested, so the monster also leaps between
// chases.
void Monster::Jump(const engine::Vector3& position, float charge) {
    if (!isPlaying_) return;
    if (charge > 0.25f) PlaySound(1);
    float k = std::clamp(charge, 0.0f, 1.0f);
    if (BallHeldByPlayer()) k *= playerJumpMultiplier;
    const engine::Vector3 d = position - transform().position();
    // A leap needs a direction: a receiver standing on the monster gives none.
    if (engine::Length(d) <= kTinyLength) return;
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetVelocity(engine::Normalize(d) * engine::Lerp(jumpForce.x, jumpForce.y, k));
    }
    if (engine::Animator* a = animator.Get()) a->SetTrigger("leap");
}

void Monster::Update() {
    if (!isPlaying_) return;
    const float dt = engine::Time::deltaTime();
    timerTotal_ += dt;
    const bool forPlayer = BallHeldByPlayer();
    // Seconds until a curve's input reaches 1: 120 with a multiplier of 1.2 gives 144 while the
    // player holds the ball. Fields replaces values that are not above zero, so the divisions
    // below have a positive divisor.
    const float ramp =
        (forPlayer ? playerChasingTimerMultiplier : 1.0f) * timeToReachMaxAddedValues;
    const float added = curveDrag.Evaluate(timerTotal_ / ramp);
    if (chasing_) {
        timerChasing_ += dt;
        const float u = timerChasing_ / ramp;
        // With start 10, end 30, maxForceToAdd 5, added 0.2 and a curve value of 0.5: 1 + 10 + 10
        // = 21.
        force_ =
            added * maxForceToAdd + startForce + curveForce.Evaluate(u) * (endForce - startForce);
        drag_ = added * maxDragToAdd + startDrag + curveDrag.Evaluate(u) * (endDrag - startDrag);
        lookRotationSpeed_ =
            startLookRotationSpeed +
            curveLookRotationSpeed.Evaluate(u) * (endLookRotationSpeed - startLookRotationSpeed);
        if (forPlayer) {
            force_ *= playerChasingForceMultiplier;
            drag_ *= playerChasingDragMultiplier;
        }
        if (engine::Rigidbody* body = rb.Get()) body->SetDrag(std::max(0.0f, drag_));
        if (engine::Distance(transform().position(), TargetPosition()) <
            distanceToStartAttackAnim) {
            // Being near holds this timer at zero, so the attack is re-armed after
            // timeToResetAttackAnim seconds spent continuously out of range, not after a brief
            // step away.
            timeSinceAtackAnim_ = 0;
            if (!didAttackAnim_) {
                didAttackAnim_ = true;
                if (engine::Animator* a = animator.Get()) a->SetTrigger("attack");
            }
        } else {
            timeSinceAtackAnim_ += dt;
            if (timeSinceAtackAnim_ >= timeToResetAttackAnim) {
                didAttackAnim_ = false;
                if (engine::Animator* a = animator.Get()) a->ResetTrigger("attack");
            }
        }
    }
    ShowTrail();
    if (const engine::Rigidbody* body = rb.Get())
        SetAnimFloat("velocity", engine::Length(body->velocity()));
    UpdateLookRotation(dt);
}

// Speed 3 is the threshold. A slow monster with 20 trail points keeps its trail, and loses it once
// 13 or fewer are left; without a trail renderer it is hidden at once.
void Monster::ShowTrail() {
    engine::GameObject* trail = trailContainer.Get();
    const engine::Rigidbody* body = rb.Get();
    if (!trail || !body) return;
    const float speed = engine::Length(body->velocity());
    if (speed <= 3 && trail->activeSelf()) {
        // Hidden once the trail has mostly faded, so it never vanishes at full length.
        const engine::TrailRenderer* points = trail_L.Get();
        if (!points || points->positionCount() <= 13) trail->SetActive(false);
    } else if (speed > 3 && !trail->activeSelf()) {
        trail->SetActive(true);
    }
}

void Monster::UpdateLookRotation(float dt) {
    engine::Transform& t = transform();
    engine::Vector3 d = TargetPosition() - t.position();
    d.y = 0;  // only the turn about the vertical axis is kept
    if (engine::Length(d) <= kTinyLength) return;
    // The direction is negated because the helper aims -Z, while +Z is the side that must face the
    // target.
    const engine::Quaternion look =
        engine::LookAtMinusZ(-engine::Normalize(d), engine::Vector3{0, 1, 0});
    // At speed 5, a 0.02 s frame covers 0.1 of the remaining turn; the clamp keeps a long frame
    // from turning past the target.
    const float fraction = std::clamp(lookRotationSpeed_ * dt, 0.0f, 1.0f);
    const engine::Quaternion turned = engine::Slerp(t.rotation(), look, fraction);
    const engine::Vector3 forward = turned * engine::Vector3{0, 0, 1};
    // Rebuilding from yaw alone removes tilt left by the slerp: a forward of (1, 0, 0) gives 90
    // degrees.
    const float yaw = std::atan2(forward.x, forward.z) * engine::kRad2Deg;
    t.SetRotation(engine::EulerDegrees({0, yaw, 0}));
}

void Monster::FixedUpdate() {
    if (!chasing_) return;
    engine::Rigidbody* body = rb.Get();
    if (!body) return;
    const engine::Vector3 d = TargetPosition() - transform().position();
    if (engine::Length(d) <= kTinyLength) return;
    // Uses the force_ last computed in Update. The height difference counts too, unlike in the
    // turning.
    body->AddForce(engine::Normalize(d) * force_, engine::ForceMode::Force);
}

void Monster::OnTriggerEnter(engine::Collider& other) {
    if (!chasing_) return;
    Killable* killable = other.gameObject().GetComponent<Killable>();
    if (!killable) return;
    const BallHolder* holder = killable->gameObject().GetComponent<BallHolder>();
    if (GeneralGameplayManager::Instance().onlyKillCharactersWithBall &&
        !(holder && holder->HasBall())) {
        return;
    }
    PlaySound(2);
    StopChase();
    StartChaseWithDelay(-1, false);
    // Kill comes last, so a death listener that calls StopChase or StopAll also cancels the
    // restart just scheduled; killing first would schedule it after that stop. An invulnerable
    // character is not killed, yet the chase still ends.
    killable->Kill();
}

void Monster::PlaySound(int index) {
    if (PlayWithEvent* player = monsterSFXPlayer.Get()) player->PlaySound(index);
}

void Monster::GameStarted() {
    SetBoss();
    timerTotal_ = 0;
    if (engine::Animator* a = animator.Get()) a->SetBool("dead", false);
}

// Takes the boss flag from the gameplay events, then switches bodies and redirects animator to the
// one shown. The sound player changes too if the shown body has its own; otherwise the earlier one
// stays.
void Monster::SetBoss() {
    isBossLevel_ = GameplayEvents::IsBossLevel();
    engine::Log::Info(std::string("SetBoss: ") + (isBossLevel_ ? "True" : "False"));
    const auto& tunables = GeneralGameplayManager::Instance();
    const float m =
        isBossLevel_ && !tunables.isRecordingVideo ? tunables.bossMonsterSizeMultiplier : 1.0f;
    finalScale_ = engine::Vector3(m);
    engine::GameObject* shown = isBossLevel_ ? containerBoss.Get() : containerNormal.Get();
    engine::GameObject* hidden = isBossLevel_ ? containerNormal.Get() : containerBoss.Get();
    if (hidden) hidden->SetActive(false);
    animator = isBossLevel_ ? animatorBoss : animatorNormal;
    if (shown) {
        shown->SetActive(true);
        if (auto* sounds = shown->GetComponentInChildren<PlayWithEvent>(true)) {
            monsterSFXPlayer = sounds;
        }
    }
}

void Monster::Awake() {
    MonoSingleton<Monster>::Awake();
    // Bound to the object's life, not to enabling as gameStarted_ is; isPlaying_ keeps Jump idle
    // before the first chase.
    shootFull_ = {BallHolder::OnAnyShootFull(),
                  [this](BallHolder* holder, float power) { Jump(holder, power); }};
}

void Monster::OnEnable() {
    // Read before the next line sinks the monster: both entrances need the original height.
    initialPosition_ = transform().position();
    transform().SetPosition({initialPosition_.x, -2, initialPosition_.z});
    transform().SetRotation(engine::EulerDegrees({0, 180, 0}));
    transform().SetLocalScale(engine::Vector3(0.2f));
    // The sensor is on only while chasing, from the first chase on: switched on then, it
    // touches whoever already stands inside it (contacts before the chase are ignored, and a
    // sensor on all along would never touch them again).
    SetSensor(false);
    // Recording makes a ball held by the player count like a ball held by anyone else.
    if (GeneralGameplayManager::Instance().isRecordingVideo) {
        playerChasingDragMultiplier = 1;
        playerChasingForceMultiplier = 1;
        playerJumpMultiplier = 1;
        playerChasingTimerMultiplier = 1;
    }
    gameStarted_ = {GameplayStateBase::OnPostEnter(), [this] { GameStarted(); }};
    // Enabled after the gameplay state was entered: start as if it had just been.
    if (GameplayStateBase::Instance()) GameStarted();
}

void Monster::OnDisable() {
    gameStarted_.Reset();
}

void Monster::OnDestroy() {
    shootFull_.Reset();
    gameStarted_.Reset();
    MonoSingleton<Monster>::OnDestroy();
}

void Monster::Fields(engine::FieldVisitor& v) {
    MonoSingleton<Monster>::Fields(v);
    v.Field("rb", rb);
    v.Field("col", col);
    v.Field("emoticonContainer", emoticonContainer);
    v.Field("playerChasingDragMultiplier", playerChasingDragMultiplier);
    v.Field("playerChasingForceMultiplier", playerChasingForceMultiplier);
    v.Field("playerJumpMultiplier", playerJumpMultiplier);
    v.Field("playerChasingTimerMultiplier", playerChasingTimerMultiplier);
    v.Field("startForce", startForce);
    v.Field("endForce", endForce);
    v.Field("curveForce", curveForce);
    v.Field("startDrag", startDrag);
    v.Field("endDrag", endDrag);
    v.Field("curveDrag", curveDrag);
    v.Field("startLookRotationSpeed", startLookRotationSpeed);
    v.Field("endLookRotationSpeed", endLookRotationSpeed);
    v.Field("curveLookRotationSpeed", curveLookRotationSpeed);
    v.Field("timeToStartChasingAgain", timeToStartChasingAgain);
    v.Field("timeToReachMaxAddedValues", timeToReachMaxAddedValues);
    // Negated so that NaN is refused as well. The fallback goes in before the report, so the field
    // stays usable as a divisor.
    if (!(timeToReachMaxAddedValues > 0)) {
        timeToReachMaxAddedValues = 120;
        v.Reject("timeToReachMaxAddedValues", "must be above 0 (the time base of every ramp)");
    }
    if (!(playerChasingTimerMultiplier > 0)) {
        playerChasingTimerMultiplier = 1.2f;
        v.Reject("playerChasingTimerMultiplier", "must be above 0");
    }
    v.Field("maxForceToAdd", maxForceToAdd);
    v.Field("maxDragToAdd", maxDragToAdd);
    v.Field("monsterSFXPlayer", monsterSFXPlayer);
    v.Field("containerNormal", containerNormal);
    v.Field("containerBoss", containerBoss);
    v.Field("animatorNormal", animatorNormal);
    v.Field("animatorBoss", animatorBoss);
    v.Field("animator", animator);
    v.Field("target", target);
    v.Field("targetPosition", targetPosition);
    v.Field("jumpForce", jumpForce);
    v.Field("trailContainer", trailContainer);
    v.Field("trail_L", trail_L);
    v.Field("curveAppearAnim", curveAppearAnim);
    v.Field("distanceToStartAttackAnim", distanceToStartAttackAnim);
    v.Field("timeToResetAttackAnim", timeToResetAttackAnim);
}
