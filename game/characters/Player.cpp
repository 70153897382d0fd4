/*
 * Lets the joystick drive the user's character: a move event sets velocity, animation and facing,
 * and a release both halts the character and passes the ball to the nearest visible holder.
 * OnEnable resets speed, bonus, coins, skin and pose for a new run, while Start connects the
 * events of the joystick, skins, ball, field of view and killable. A speed bonus lives in a
 * countdown ticked by Update, which ends by calling StopBonusSpeed. Death and victory both take
 * the ball away and stop the body before playing their animation.
 */
#include "game/characters/Player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterInvisibility.h"
#include "game/characters/JoystickManager.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/FireworksController.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Killable.h"
#include "game/gameplay/appearance/CharacterAnimatorController.h"
#include "game/gameplay/appearance/CharacterSkinController.h"
#include "game/progression/skins/SkinManager.h"

using engine::Vector3;

namespace {

// Leaves out the square root, as OnRelease only compares the results with each other.
float DistanceSquared(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

void Player::Fields(engine::FieldVisitor& v) {
    MonoSingleton::Fields(v);
    v.Field("characterSkinController", characterSkinController);
    v.Field("rb", rb);
    v.Field("fieldOfView", fieldOfView);
    v.Field("ballHolder", ballHolder);
    v.Field("animatorController", animatorController);
    v.Field("invisibility", invisibility);
    v.Field("speedTrail", speedTrail);
    v.Field("fireworks", fireworks);
}

void Player::Awake() {
    MonoSingleton::Awake();
    killable_ = GetComponent<Killable>();
}

void Player::OnEnable() {
    if (engine::GameObject* trail = speedTrail.Get()) trail->SetActive(false);
    const bool tunables = GeneralGameplayManager::IsInitialized();
    // Without the gameplay manager, movement and rotation speed both fall back to 5.
    movementSpeed_ = tunables ? GeneralGameplayManager::Instance().playerSpeed : 5;
    bonusSpeed_ = 0;
    // Drops a countdown left from the last run, which would otherwise go on ticking and call
    // StopBonusSpeed in the new one.
    speedPowerUpTimer_.reset();
    rotationSpeed_ = tunables ? GeneralGameplayManager::Instance().playerCharacterRotation : 5;
    collectedCoins_ = 0;
    if (CharacterSkin* skin =
            Skins::SkinManager::IsInitialized() ? Skins::SkinManager::ActiveSkin() : nullptr) {
        OnSkinSelected(skin);
    }
    transform().SetRotation(engine::EulerDegrees({0, 0, 0}));
    if (CharacterSkinController* skins = characterSkinController.Get()) {
        skins->SetOutline(kOutlinePlaying);
    }
    if (CharacterAnimatorController* anim = animatorController.Get()) {
        // A level starts from the standing pose, whatever the last one ended in.
        if (engine::Animator* animator = anim->anim.Get()) animator->Restart();
        anim->CharacterAnimationMove(0);
    }
}

void Player::Start() {
    MonoSingleton::Start();
    // With no joystick at this point the character is not connected to one later, because the
    // lookup happens only here.
    if (JoystickManager* joystick = JoystickManager::Instance()) {
        move_ = {joystick->OnJoystickMove, [this](Vector3 dir) { Move(dir); }};
        stop_ = {joystick->OnJoystickRelease, [this] { Stop(); }};
        // Halting and passing are separate subscriptions to the same release event, and OnRelease
        // does not depend on Stop having run.
        release_ = {joystick->OnJoystickRelease, [this] { OnRelease(); }};
    }
    skinSelected_ = {Skins::SkinManager::OnSkinSelected(),
                     [this](CharacterSkin* s) { OnSkinSelected(s); }};
    win_ = {GameplayEvents::OnWin(), [this] { OnWin(); }};
    if (BallHolder* holder = ballHolder.Get()) {
        ballSet_ = {holder->OnBallSet, [this](bool has) { OnBallSet(has); }};
        // Passes the holder's own event on to the static OnShootBall, so listeners there need no
        // reference to this holder.
        shoot_ = {holder->OnShoot, [] { OnShootBall().Invoke(); }};
    }
    if (FieldOfView* fov = fieldOfView.Get()) {
        targetsUpdate_ = {fov->OnVisibleTargetsUpdate,
                          [this](const FieldOfView::Targets& t) { OnFieldOfViewTargetsUpdate(t); }};
    }
    if (Killable* killable = killable_.Get()) {
        dead_ = {killable->OnDead, [this] { OnDead(); }};
        tombAppear_ = {killable->OnTombAppear, [this] { OnTombAppear(); }};
    }
}

void Player::OnDestroy() {
    move_.Reset();
    stop_.Reset();
    release_.Reset();
    MonoSingleton::OnDestroy();
}

void Player::Update() {
    // The bonus runs down on game time whatever drives the character.
    if (!speedPowerUpTimer_) return;
    // Tick can call StopBonusSpeed. The flag stops that call from destroying the countdown while
    // its method is still running; the object must also survive until Completed is read below.
    tickingSpeedTimer_ = true;
    speedPowerUpTimer_->Tick(engine::Time::deltaTime());
    tickingSpeedTimer_ = false;
    if (speedPowerUpTimer_->Completed()) speedPowerUpTimer_.reset();
}

float Player::StickForce() const {
    const JoystickManager* joystick = JoystickManager::Instance();
    // Without a joystick the force is 0, so Move sets no speed.
    return joystick ? joystick->GetStickForce() : 0;
}

void Player::SetVelocity(const Vector3& v) {
    if (engine::Rigidbody* body = rb.Get()) body->SetVelocity(v);
}

void Player::Move(Vector3 dir) {
    const float force = StickForce();
    // The direction carries no strength of its own, so the force scales the speed: a knob pushed
    // halfway along one axis has force 0.25 and runs at a quarter of TotalSpeed(). In the first
    // frame of a touch the knob is still centred and the force is 0.
    SetVelocity(dir * TotalSpeed() * force);
    if (CharacterAnimatorController* anim = animatorController.Get()) {
        anim->CharacterAnimationMove(force);
    }
    // A direction that yields no rotation leaves the facing as it was. Otherwise a share of the
    // remaining turn is made per frame: speed 5 and a frame of 0.02 s give 0.1, while a frame of
    // 0.25 s would give 1.25 and is held at 1.
    const auto look = engine::TryLookRotation(dir);
    if (!look) return;
    // Clamped: a long frame must not turn past the running direction and back.
    transform().SetRotation(engine::SlerpClamped(transform().rotation(), *look,
                                                 rotationSpeed_ * engine::Time::deltaTime()));
}

void Player::Stop() {
    // Only movement ends here; the character keeps facing the way it last ran.
    SetVelocity(Vector3(0.0f));
    if (CharacterAnimatorController* anim = animatorController.Get()) {
        anim->CharacterAnimationMove(0);
    }
}

void Player::OnRelease() {
    FieldOfView* fov = fieldOfView.Get();
    BallHolder* own = ballHolder.Get();
    if (!fov || !own) return;
    // Unlike an enemy's TryToShoot, this choice involves no chance: the nearest holder in view
    // gets the ball, and with none in view nothing is thrown.
    const FieldOfView::Targets targets = fov->VisibleTargets();
    const Vector3 here = transform().position();
    BallHolder* nearest = nullptr;
    float best = 0;
    for (const auto& ref : targets) {
        engine::Transform* target = ref.Get();
        if (!target) continue;  // gone since the search
        // Only holders can receive the ball; anything else the cone saw is skipped.
        BallHolder* holder = target->gameObject().GetComponentInParent<BallHolder>();
        if (!holder || holder == own) continue;
        // For targets at offsets (3, 0, 4) and (0, 0, 6) the values are 25 and 36, so the first
        // one wins.
        const float d = DistanceSquared(target->position(), here);
        if (!nearest || d < best) {
            nearest = holder;
            best = d;
        }
    }
    if (nearest) own->ShootAt(nearest);
}

void Player::OnBallSet(bool hasBall) {
    // Looking for receivers makes sense only with the ball in hand, so the view is switched on and
    // off with it.
    if (FieldOfView* fov = fieldOfView.Get()) fov->gameObject().SetActive(hasBall);
}

void Player::OnFieldOfViewTargetsUpdate(const FieldOfView::Targets& targets) {
    const BallHolder* holder = ballHolder.Get();
    // An update that arrives without the ball is ignored, so listeners are not told that targets
    // are out of range when no pass is possible.
    if (!holder || !holder->HasBall()) return;
    if (!targets.empty()) {
        engine::SafeInvoke(OnTargetOnRange);
    } else {
        engine::SafeInvoke(OnTargetsOutOfRange);
    }
}

void Player::UsePowerUp(float extraSpeed, float duration) {
    if (engine::GameObject* trail = speedTrail.Get()) trail->SetActive(true);
    // Assigned, not added: a bonus of 3 taken while one of 2 is running leaves 3, for the full new
    // duration.
    bonusSpeed_ = extraSpeed;
    speedPowerUpTimer_ =
        std::make_unique<AutoCountdown>(duration, false, [this] { StopBonusSpeed(); });
}

void Player::StopBonusSpeed() {
    // From inside the countdown's own completion the countdown is dropped once Tick returns.
    if (!tickingSpeedTimer_) speedPowerUpTimer_.reset();
    // Speed and trail end together here, the counterpart of UsePowerUp.
    bonusSpeed_ = 0;
    if (engine::GameObject* trail = speedTrail.Get()) trail->SetActive(false);
}

void Player::MakeInvisible() {
    CharacterInvisibility* inv = invisibility.Get();
    if (!inv) return;
    // Lasts 25 seconds when there is no gameplay manager to ask.
    const float duration = GeneralGameplayManager::IsInitialized()
                               ? GeneralGameplayManager::Instance().startInvisibilityDuration
                               : 25.0f;
    inv->UsePowerUp(duration);
}

void Player::OnSkinSelected(CharacterSkin* skin) {
    if (CharacterSkinController* skins = characterSkinController.Get()) skins->Equip(skin);
}

void Player::OnDead() {
    // A finger still held goes on raising move events every frame. Without this reset the next one
    // would set the velocity again and replace the death animation with running.
    move_.Reset();
    if (BallHolder* holder = ballHolder.Get()) holder->SetBall(nullptr);
    SetVelocity(Vector3(0.0f));
    if (CharacterAnimatorController* anim = animatorController.Get()) {
        anim->CharacterAnimationDead();
    }
}

void Player::OnTombAppear() {
    // Hidden only now, so the death animation can be seen until the tomb takes its place.
    gameObject().SetActive(false);
}

void Player::OnWin() {
    transform().SetRotation(engine::EulerDegrees({0, 180, 0}));
    if (BallHolder* holder = ballHolder.Get()) holder->SetBall(nullptr);
    // A moving body would otherwise keep its last velocity, since the joystick forgets the finger
    // on a win without raising a release.
    SetVelocity(Vector3(0.0f));
    if (CharacterAnimatorController* anim = animatorController.Get()) {
        anim->CharacterAnimationWin();
    }
    // The character's own fireworks take precedence; the shared ones need a position because they
    // do not belong to it.
    if (FireworksController* own = fireworks.Get()) {
        own->Play();
    } else if (FireworksController* shared = FireworksController::Instance()) {
        shared->PlayAt(transform().position());
    }
    // The win close-up is near: a thinner outline.
    if (CharacterSkinController* skins = characterSkinController.Get()) {
        skins->SetOutline(kOutlineWin);
    }
}
