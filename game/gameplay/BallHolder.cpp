/*
 * Keeps each character's share in the passing game: holding the ball, timing the hold and sending
 * the ball on. SetBall takes the holder off the available list and restarts the timer, FixedUpdate
 * lengthens the hold while the ball reference is set, and ShootAt turns the hold time into power
 * and hands the flight to Ball::GoTo. Death leaves the shared lists first and passes the ball
 * afterwards.
 */
#include "game/gameplay/BallHolder.h"

#include <algorithm>
#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Killable.h"
#include "game/toolkit/CoreExtentions.h"

namespace {
template <class T>
void EraseOne(std::vector<T*>& list, const T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
}  // namespace

BallHolder* BallHolder::GetRandom() {
    return CoreExtentions::GetRandom(*available_);
}

void BallHolder::SetBall(Ball* nBall) {
    ball = nBall;
    // Without the ball a living holder may receive again, while a dead one stays off the list.
    SetAvailable(nBall == nullptr && IsAlive());
    OnBallSet.Invoke(nBall != nullptr);
    if (nBall) SetHoldTimer(0);
}

// The list changes only when membership does, but OnAvailableChange is raised on every call, even
// a repeated one.
void BallHolder::SetAvailable(bool value) {
    isAvailable_ = value;
    auto& available = *available_;
    const bool listed = std::find(available.begin(), available.end(), this) != available.end();
    if (value && !listed) available.push_back(this);
    if (!value && listed) EraseOne(available, this);
    OnAvailableChange.Invoke(value);
}

void BallHolder::SetHoldTimer(float seconds) {
    holdTimer_ = seconds;
    if (Ball* held = ball.Get()) held->OnHolder(holdTimer_);
    OnBallHoldTimerUpdate.Invoke(holdTimer_);
}

// With timeForPowerShot at (3, 7), a hold of 5 seconds gives 0.5, 1 second gives -0.5 and 9
// seconds gives 1.5.
float BallHolder::GetPower() const {
    return (holdTimer_ - timeForPowerShot.x) / (timeForPowerShot.y - timeForPowerShot.x);
}

bool BallHolder::IsAlive() const {
    const Killable* life = killable.Get();
    return !life || life->IsAlive();
}

engine::Vector3 BallHolder::DestinyPosition() const {
    if (const engine::Transform* destiny = ballDestinyTransform.Get()) return destiny->position();
    return transform().position();
}

void BallHolder::ShootAt(BallHolder* target) {
    Ball* held = ball.Get();
    if (!held || !target) return;
    const float power = GetPower();
    held->SetPreviousBallHolder(this);
    held->GoTo(target, power);
    HideMarker();
    // A pass made while dying raises no shot events.
    if (!isAvailable_) return;
    OnShoot.Invoke();
    OnShootFull.Invoke(target, power);
    OnAnyShootFull().Invoke(target, power);
    if (power > GeneralGameplayManager::Instance().superBallThreshold) OnSuperShoot.Invoke(target);
}

void BallHolder::ShootAtRandom() {
    // Leaves before GetRandom can draw from an empty list; the player is not tried in that case
    // either.
    if (!ball || available_->empty()) return;
    BallHolder* target = GetRandom();
    BallHolder* player = PlayerHolder();
    // A living, enabled player can replace the draw, in addition to its chance of being drawn.
    // With a probability of 0.5 and the player among four available holders, it is picked about
    // 0.5 + 0.5 * 0.25 = 0.625 of the time.
    if (!isPlayer && player && player->IsAlive() && player->isActiveAndEnabled() &&
        engine::Random::Value() <=
            GeneralGameplayManager::Instance().probabilityOfSelectingPlayerWhenEnemyDies) {
        target = player;
    }
    ShootAt(target);
}

void BallHolder::ShowEmoji() {
    if (auto* bubble = dynamic_cast<IEmojiBubble*>(myEmoji.Get())) bubble->ShowEmoji();
}

void BallHolder::Awake() {
    if (!killable) killable = GetComponent<Killable>();
    if (Killable* life = killable.Get()) dead_ = {life->OnDead, [this] { OnDead(); }};
    win_ = {GameplayEvents::OnWin(), [this] { OnWin(); }};
    if (isPlayer) playerHolder_ = engine::Ref<BallHolder>(this);
}

void BallHolder::OnEnable() {
    SetAvailable(true);
    // Both lists grow together under one check, so an index in one names the same character in the
    // other.
    if (std::find(active_->begin(), active_->end(), this) == active_->end()) {
        active_->push_back(this);
        activeTransform_->push_back(&transform());
    }
}

void BallHolder::FixedUpdate() {
    if (ball) SetHoldTimer(holdTimer_ + engine::Time::fixedDeltaTime());
}

void BallHolder::OnDisable() {
    SetAvailable(false);
    LeaveRegistries();
}

void BallHolder::OnDestroy() {
    // Out of every registry whatever order the level's objects are torn down in.
    LeaveRegistries();
    // Erased directly instead of through SetAvailable, so no OnAvailableChange is raised during
    // destruction.
    EraseOne(*available_, this);
    dead_.Reset();
    win_.Reset();
    OnAvailableChange.Clear();
    // Another holder marked isPlayer may have taken the slot since, and its entry must stay.
    if (playerHolder_->Get() == this) playerHolder_ = engine::Ref<BallHolder>();
}

void BallHolder::LeaveRegistries() {
    auto& active = *active_;
    const auto it = std::find(active.begin(), active.end(), this);
    if (it == active.end()) return;  // removing an absent holder does nothing
    // The position comes from the iterator into the active list, so the transform goes first;
    // erasing from the active list invalidates that iterator.
    activeTransform_->erase(activeTransform_->begin() + (it - active.begin()));
    active.erase(it);
}

void BallHolder::OnDead() {
    // Off the lists before the pass below, so the dying holder cannot draw itself as the target.
    LeaveRegistries();
    SetAvailable(false);
    if (auto* icon = dynamic_cast<ICharacterIcon*>(myIcon_.Get())) icon->Kill();
    if (Ball* held = ball.Get()) {
        if (holdTimer_ < maxTimeToEmoji) held->ShowEmojiOnPrevious();
        ShootAtRandom();
    }
    // Cleared last, because the emoji test and the power of the final pass both read the hold
    // time.
    holdTimer_ = 0;
}

void BallHolder::OnWin() {
    HideMarker();
}

void BallHolder::HideMarker() {
    if (engine::GameObject* m = marker.Get()) m->SetActive(false);
}

void BallHolder::Fields(engine::FieldVisitor& v) {
    v.Field("ball", ball);
    v.Field("killable", killable);
    v.Field("myEmoji", myEmoji);
    v.Field("ballDestinyTransform", ballDestinyTransform);
    v.Field("marker", marker);
    v.Field("maxTimeToEmoji", maxTimeToEmoji);
    v.Field("timeForPowerShot", timeForPowerShot);
    // Equal values would make GetPower divide by zero; the negated test catches NaN as well.
    if (!(timeForPowerShot.y > timeForPowerShot.x)) {
        const engine::Vector2 bad = timeForPowerShot;
        timeForPowerShot = {3, 7};
        v.Reject("timeForPowerShot", "y (" + std::to_string(bad.y) + ") must be above x (" +
                                         std::to_string(bad.x) + ")");
    }
    v.Field("isPlayer", isPlayer);
}
