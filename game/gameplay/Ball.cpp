/*
 * Moves the single ball from its entrance to a first holder and then from holder to holder. GoTo
 * reserves the target and starts TransitionAnimation, which steps the ball once a frame, straight
 * for a normal pass or along a curve for a super one, and finally seats it on the holder.
 * HolderCheck watches the target during the flight and redirects the ball through GoToRandom when
 * the target is lost. The ball counts its target as its holder from take-off, so ballHolder and
 * the death subscription already refer to the receiver while the ball is in the air.
 */
#include "game/gameplay/Ball.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "game/flow/GameState.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Killable.h"
#include "game/gameplay/camera/CameraController.h"
#include "game/services/audio/AudioEventEmitter.h"

namespace GameStates {
class GameplayState;
}

namespace {
constexpr float kTinyLength = 1e-6f;

// The flight's starting rotation: almost exactly along world +Z.
engine::Quaternion StartRotation() {
    return engine::EulerDegrees({0, 1, 0});
}

void LookAlong(engine::Transform& t, const engine::Vector3& direction) {
    // A zero direction has no look rotation: keep the current one.
    if (engine::Length(direction) <= kTinyLength) return;
    t.LookAt(t.position() + direction);
}

// `from` turned toward `to` by at most maxRadians, both unit length.
engine::Vector3 RotateTowards(const engine::Vector3& from, const engine::Vector3& to,
                              float maxRadians) {
    // Rounding can push the dot product of two unit vectors slightly past 1, for which acos
    // returns NaN.
    const float cosAngle = std::clamp(engine::Dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    // Returning the goal itself ends the turn exactly and also covers equal directions, whose
    // cross product gives no axis.
    if (angle <= maxRadians || angle <= kTinyLength) return to;
    engine::Vector3 axis = engine::Cross(from, to);
    if (engine::Length(axis) <= kTinyLength) {
        // Opposite directions: turn about the vertical (or any axis across `from`).
        axis = std::abs(from.y) < 0.99f ? engine::Vector3{0, 1, 0} : engine::Vector3{1, 0, 0};
        // The double cross product keeps only the part of the axis at right angles to the start
        // direction; for a start along +Z and the vertical, it is the vertical itself.
        axis = engine::Normalize(engine::Cross(engine::Cross(from, axis), from));
    }
    return engine::Normalize(engine::AngleAxis(maxRadians, engine::Normalize(axis)) * from);
}

// The point of segment [a, b] nearest to p.
engine::Vector3 ClosestOnSegment(const engine::Vector3& a, const engine::Vector3& b,
                                 const engine::Vector3& p) {
    const engine::Vector3 ab = b - a;
    const float len2 = engine::Dot(ab, ab);
    // A segment without length, as when delta time is 0, would divide by zero below.
    if (len2 <= kTinyLength) return a;
    const float t = std::clamp(engine::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}
}  // namespace

void Ball::InitializeGameplay(bool isBossLevel) {
    Ball* ball = Instance();
    if (!ball) return;
    // Must be set before the object is activated: Start hides the ball again when it finds this
    // flag unset.
    ball->inPlay_ = true;
    ball->gameObject().SetActive(true);
    if (engine::GameObject* k = ball->kameHaParticles.Get()) k->SetActive(false);
    // Floating stays off while the entrance animation writes the position; ActivateFloating turns
    // it on when the animation ends.
    if (engine::Component* f = ball->floating.Get()) f->SetEnabled(false);
    ball->StartAnimating(isBossLevel);
}

// Two coroutines run side by side. The entrance takes a quarter of delayToFirstJump and the first
// pass starts after all of it, so a delay of 2 seconds gives 0.5 seconds of entrance and 1.5 of
// floating.
void Ball::StartAnimating(bool isBossLevel) {
    CoreExtentions::PlayCoroutine(*this, routineAnim_, [this, isBossLevel] {
        return CoreExtentions::CreateQuickSteppedRutine(
            *this, delayToFirstJump * 0.25f, DeltaTimeType::deltaTime,
            [this, isBossLevel](float t) {
                if (isBossLevel) {
                    AnimateGetOutOfPortal(t);
                } else {
                    AnimateGetOutOfHouse(t);
                }
            },
            [this] { ActivateFloating(); });
    });
    CoreExtentions::WaitAndExecute(*this, routineDelay_, delayToFirstJump, false,
                                   [this] { GoToFirstTarget(); });
}

void Ball::ActivateFloating() {
    if (engine::Component* f = floating.Get()) f->SetEnabled(true);
}

void Ball::AnimateGetOutOfHouse(float t) {
    // As t runs from 0 to 1 the ball slides 1.7 units towards negative z and ends away from
    // initialPosition.
    transform().SetPosition({initialPosition.x, initialPosition.y, initialPosition.z - 1.7f * t});
}

void Ball::AnimateGetOutOfPortal(float t) {
    // Rises from 2 units below initialPosition at t = 0 and reaches it at t = 1.
    const engine::Vector3 p{initialPosition.x, initialPosition.y - 2 + 2 * t, initialPosition.z};
    transform().SetPosition(p);
    char text[96];
    std::snprintf(text, sizeof text, "AnimateGetOutOfPortal: (%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    engine::Log::Info(text);
}

void Ball::GoToFirstTarget() {
    // Floating must not act on the ball once a flight sets its position.
    if (engine::Component* f = floating.Get()) f->SetEnabled(false);
    if (GameplayEvents::IsTutorialLevel()) {
        GoToPlayer(0);
    } else {
        GoToRandom(0.2f);
    }
}

// The intensity is ignored: a pass to the player is sent with 0. Without a living player the ball
// goes to a random holder instead.
void Ball::GoToPlayer(float /*speedIntensity*/) {
    BallHolder* player = BallHolder::PlayerHolder();
    if (!player || !player->IsAlive()) {
        engine::Log::Warning("No player holder to pass to");
        GoToRandom(0);
        return;
    }
    GoTo(player, 0);
}

void Ball::GoToRandom(float speedIntensity) {
    if (BallHolder::AvailableBallHolders().empty()) {
        engine::Log::Warning("No more holders available");
        return;
    }
    GoTo(BallHolder::GetRandom(), speedIntensity);
}

void Ball::GoTo(BallHolder* nBallHolder, float speedIntensity) {
    if (!nBallHolder) {
        engine::Log::Warning("GoTo: no holder");
        return;
    }
    engine::Log::Info("GoTo: " + nBallHolder->gameObject().GetName());
    // HolderCheck can reach this line from inside the running flight; that flight then returns
    // without landing, and the routine started below takes over.
    routine_.Stop();
    if (BallHolder* bound = ballHolder.Get()) bound->SetBall(nullptr);
    // Reserves the target for the whole flight. HolderCheck takes a target that has become
    // available again as a lost reservation.
    nBallHolder->SetAvailable(false);
    Unparent();
    inPlay_ = true;
    gameObject().SetActive(true);
    if (engine::GameObject* k = kameHaParticles.Get()) k->SetActive(false);
    // Held as a Ref so that a holder destroyed during the flight reads as null in HolderCheck.
    engine::Ref<BallHolder> target(nBallHolder);
    CoreExtentions::PlayCoroutine(*this, routine_, [this, target, speedIntensity] {
        return TransitionAnimation(target, speedIntensity);
    });
    // Has to follow SetActive(true) above, because OnEnable switches these effects off.
    if (speedIntensity > SuperBallThreshold()) SetTrailAndParticles(true);
}

// Each turn of the loop checks the target, tests for arrival, moves the ball and waits a frame. An
// early co_return means that HolderCheck has already dealt with the ball, so nothing after the
// loop may run.
engine::Routine Ball::TransitionAnimation(engine::Ref<BallHolder> target, float speedIntensity) {
    if (AudioEventEmitter* sfx = ballReleaseSfx.Get()) sfx->Play();
    const float speed =
        engine::Lerp(speedMinMax.x, speedMinMax.y, std::clamp(speedIntensity, 0.0f, 1.0f));
    TransitionStart();
    Unparent();
    // Binding at take-off subscribes to the receiver's death before the ball gets there.
    SetBallHolder(target.Get());

    const bool super = speedIntensity >= SuperBallThreshold();
    if (super && GeneralGameplayManager::Instance().superBallScreenShake) {
        if (CameraController* camera = CameraController::Instance()) {
            camera->ShakeScreen(nullptr, shakeDuration, shakeAmplitude, shakeFrequency);
        }
    }
    // A super ball moves along its own forward axis, so it sets off towards +Z and bends round to
    // the target. A normal ball is turned to its target in its first step.
    transform().SetRotation(StartRotation());
    float progress = 0;
    float flightTime = 0;
    bool arrived = false;
    bool first = true;
    for (;;) {
        // The first turn skips the checks, so even a ball that starts within distanceThreshold
        // makes one step before it lands.
        if (!first) {
            if (!HolderCheck(target)) co_return;
            if (arrived || engine::Distance(transform().position(), target->DestinyPosition()) <=
                               distanceThreshold) {
                break;
            }
            // A super ball whose turn rate is too low for its speed can circle the target without
            // reaching it, so the flight has a time limit.
            if (flightTime >= maxFlightTime) {
                engine::Log::Warning("Ball flight to " + target->gameObject().GetName() +
                                     " took too long; it lands now");
                transform().SetPosition(target->DestinyPosition());
                break;
            }
        }
        first = false;
        const float dt = engine::Time::deltaTime();
        flightTime += dt;
        // Read every frame, so the ball follows a holder that moves.
        const engine::Vector3 destiny = target->DestinyPosition();
        arrived =
            super ? SuperStep(destiny, speed, dt, progress) : NormalStep(destiny, normalSpeed, dt);
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    // The monster leaps at the receiver of every pass, so the target may also die in this last
    // frame: a ball landed on a dead character would go down with its tomb, out of play.
    if (!HolderCheck(target)) co_return;
    BallHolder* holder = target.Get();
    if (!holder) co_return;
    holder->SetBall(this);
    engine::Transform* point = holder->ballDestinyTransform.Get();
    // A holder without a destiny point carries the ball at its own origin.
    ParentTo(point ? *point : holder->transform());
    // Arrival only brings the ball within distanceThreshold; zeroing the local position closes the
    // remaining gap.
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalRotation(StartRotation());
    // Comes last so that listeners to OnTransitionEnd find the ball already seated on its holder.
    TransitionEnd();
}

bool Ball::NormalStep(const engine::Vector3& destiny, float speed, float dt) {
    engine::Transform& t = transform();
    const engine::Vector3 d = destiny - t.position();
    const float distance = engine::Length(d);
    LookAlong(t, d);
    if (distance <= kTinyLength) return true;
    // Never past the destiny point: a step that reaches it stops on it.
    const float step = speed * dt;
    // At speed 20 and dt 0.02 the step is 0.4, so a ball 0.3 away is put on the destiny point
    // instead of 0.1 beyond it.
    if (step >= distance) {
        t.SetPosition(destiny);
        return true;
    }
    t.SetPosition(t.position() + d / distance * step);
    return false;
}

// Turns the ball towards the target by a limited angle, then moves it forward. The limit grows
// from maxDegrees.x to maxDegrees.y as progress goes from 0 to 1, so the curve tightens during the
// flight: with progressDuration 0.5 and dt 0.02, progress gains 0.04 a frame and the limit peaks
// after 25 frames. The caller owns progress and must start it at 0.
bool Ball::SuperStep(const engine::Vector3& destiny, float speed, float dt, float& progress) {
    engine::Transform& t = transform();
    // A duration of zero or less goes straight to the final turn limit and avoids the division.
    progress += progressDuration > 0 ? dt / progressDuration : 1.0f;
    const float rate = engine::Lerp(maxDegrees.x, maxDegrees.y, std::clamp(progress, 0.0f, 1.0f));
    const engine::Vector3 position = t.position();
    const engine::Vector3 toDestiny = destiny - position;
    engine::Vector3 forward = t.forward();
    if (engine::Length(toDestiny) > kTinyLength) {
        forward = RotateTowards(forward, engine::Normalize(toDestiny), rate * dt);
    }
    // The rotation carries the heading to the next frame, where forward() reads it back.
    LookAlong(t, forward);
    const engine::Vector3 next = position + forward * (speed * dt);
    // Arrival along the whole segment covered this frame, so a fast ball cannot pass through
    // the arrival sphere between two frames.
    const engine::Vector3 nearest = ClosestOnSegment(position, next, destiny);
    if (engine::Distance(nearest, destiny) <= distanceThreshold) {
        t.SetPosition(nearest);
        return true;
    }
    t.SetPosition(next);
    return false;
}

// Returns true when the flight may go on. On false the ball has already been sent to another
// holder, or left where it is if none is available, so the caller must only leave.
bool Ball::HolderCheck(const engine::Ref<BallHolder>& target) {
    BallHolder* holder = target.Get();
    if (!holder) {
        // The target went away: another holder, or the ball stays where it is.
        ballHolder.Reset();
        DropHolderDead();
        GoToRandom(0);
        return false;
    }
    if (holder->IsAvailable()) {
        GoToRandom(0);
        return false;
    }
    // With no other holder available, a dead target still passes the check and the ball flies on
    // to it.
    if (!holder->IsAlive() && !BallHolder::AvailableBallHolders().empty()) {
        // A target that died before the ball reached it passes nothing on: send the ball on.
        GoToRandom(0);
        return false;
    }
    return true;
}

void Ball::SetBallHolder(BallHolder* target) {
    // Dropping the old subscription first means that the death of a former holder no longer
    // reaches the ball.
    DropHolderDead();
    ballHolder = target;
    if (target) {
        if (Killable* life = target->killable.Get())
            holderDead_ = {life->OnDead, [this] { OnHolderDead(); }};
    }
}

void Ball::DropHolderDead() {
    holderDead_.Reset();
}

void Ball::OnHolderDead() {
    DropHolderDead();
    // Detaching keeps the ball from sharing what happens to the dead character's object;
    // ballHolder still names that holder.
    Unparent();
}

void Ball::ShowEmojiOnPrevious() {
    BallHolder* previous = previousBallHolder.Get();
    // An emoji needs a previous holder that is enabled and still listed among the active ones.
    if (!previous || !previous->isActiveAndEnabled()) return;
    const auto& active = BallHolder::Active();
    if (std::find(active.begin(), active.end(), previous) == active.end()) return;
    previous->ShowEmoji();
}

void Ball::OnHolder(float /*ignored*/) {
    engine::GameObject* k = kameHaParticles.Get();
    if (!k) return;
    const BallHolder* holder = ballHolder.Get();
    // The effect shows only for a holder with power above 0; without a holder it is switched off.
    k->SetActive(holder && holder->GetPower() > 0);
}

void Ball::OnWin() {
    gameObject().SetActive(false);
}

void Ball::SetBossOrNot(bool /*isBossLevel*/) {}

float Ball::SuperBallThreshold() {
    return GeneralGameplayManager::Instance().superBallThreshold;
}

// Also true while the ball is still flying to the player, since the holder is set at take-off.
bool Ball::IsHoldByPlayer() const {
    const BallHolder* holder = ballHolder.Get();
    return holder && holder == BallHolder::PlayerHolder();
}

void Ball::TransitionStart() {
    SetTrailEmitting(true);
    OnTransitionStart.Invoke();
}

void Ball::TransitionEnd() {
    SetTrailEmitting(false);
    if (AudioEventEmitter* sfx = ballReciveSfx.Get()) sfx->Play();
    SetTrailAndParticles(false);
    OnTransitionEnd.Invoke();
}

void Ball::SetTrailEmitting(bool on) {
    if (engine::Component* trail = normalTrail.Get()) trail->SetEnabled(on);
}

void Ball::SetTrailAndParticles(bool on) {
    if (engine::GameObject* effect = trailAndParticles.Get()) effect->SetActive(on);
}

void Ball::Unparent() {
    // Keeps the world position and rotation, so the ball does not jump when it leaves its holder.
    // Without a parent the local scale is the world scale, so ownScale_ applies as it is.
    transform().SetParent(nullptr, true);
    transform().SetLocalScale(ownScale_);
}

void Ball::ParentTo(engine::Transform& parent) {
    transform().SetParent(&parent, false);
    // The ball keeps its own size in the world whatever the scale of the character holding it.
    const engine::Vector3 p = parent.lossyScale();
    // Divides out the parent's scale on each axis: own size 0.5 under a parent of scale 2 gives a
    // local 0.25, which shows as 0.5. A parent scale of 0 would divide by zero, so the own size is
    // used there.
    const auto part = [](float own, float by) { return by != 0 ? own / by : own; };
    transform().SetLocalScale(
        {part(ownScale_.x, p.x), part(ownScale_.y, p.y), part(ownScale_.z, p.z)});
}

void Ball::Awake() {
    MonoSingleton<Ball>::Awake();
    // Taken before the ball is moved between parents; Unparent and ParentTo both restore the size
    // from this value.
    ownScale_ = transform().lossyScale();
    SetTrailEmitting(false);
    win_ = {GameplayEvents::OnWin(), [this] { OnWin(); }};
    // Leaving the gameplay state destroys the ball, so it does not outlive the level's play.
    preExit_ = {GameStateMachineCore::GameState<GameStates::GameplayState>::OnPreExit(),
                [] { DestroyInstance(); }};
    const engine::Vector3 own = transform().position();
    if (const engine::Transform* monster = monsterTransform.Get()) {
        const engine::Vector3 m = monster->position();
        // Takes the monster's place on the ground plane but keeps the ball's own height; both
        // entrance animations start from this point.
        initialPosition = {m.x, own.y, m.z};
    } else {
        initialPosition = own;
    }
    transform().SetPosition(initialPosition);
    gameObject().SetName("Ball " + std::to_string(*count_));
    count_ = *count_ + 1;
}

void Ball::Start() {
    MonoSingleton<Ball>::Start();
    SetTrailAndParticles(false);
    // Hidden until play begins, unless play already began.
    if (!inPlay_) gameObject().SetActive(false);
}

void Ball::OnEnable() {
    SetTrailAndParticles(false);
}

void Ball::OnDestroy() {
    // The handlers capture this, so the subscriptions go before the object does.
    win_.Reset();
    preExit_.Reset();
    // Passing null only drops the death subscription and clears the holder.
    SetBallHolder(nullptr);
    routine_.Stop();
    MonoSingleton<Ball>::OnDestroy();
}

void Ball::Fields(engine::FieldVisitor& v) {
    MonoSingleton<Ball>::Fields(v);
    v.Field("normalTrail", normalTrail);
    v.Field("kameHaParticles", kameHaParticles);
    v.Field("ballReleaseSfx", ballReleaseSfx);
    v.Field("ballReciveSfx", ballReciveSfx);
    v.Field("trailAndParticles", trailAndParticles);
    v.Field("maxDegrees", maxDegrees);
    v.Field("progressDuration", progressDuration);
    v.Field("shakeAmplitude", shakeAmplitude);
    v.Field("shakeDuration", shakeDuration);
    v.Field("shakeFrequency", shakeFrequency);
    v.Field("speedMinMax", speedMinMax);
    v.Field("normalSpeed", normalSpeed);
    v.Field("distanceThreshold", distanceThreshold);
    v.Field("delayToFirstJump", delayToFirstJump);
    v.Field("maxFlightTime", maxFlightTime);
    // Written as a negation so that NaN is refused as well as zero and negative values; a limit of
    // 0 would end each flight after its first step.
    if (!(maxFlightTime > 0)) {
        maxFlightTime = 8;
        v.Reject("maxFlightTime", "must be above 0");
    }
    v.Field("monsterTransform", monsterTransform);
    v.Field("floating", floating);
}
