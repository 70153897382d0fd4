/*
 * Runs an enemy through a reusable life: OnEnable undoes what the last death or win left behind
 * and registers it, and OnDead, OnDisable and OnDestroy take it out of the registry again.
 * Receiving the ball switches the field of view on; once that reports ready, a character without a
 * behaviour tree waits, polls for visible targets and calls TryToShoot. The events of the ball
 * holder, the killable and the field of view are subscribed once in Awake and drive these
 * reactions. All enemies share two static lists, which must change together.
 */
#include "game/characters/Enemy.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/ai/agents/EnemyNavMeshMovement.h"
#include "game/ai/behaviour/BehaviourTreeRunner.h"
#include "game/ai/behaviour/BehaviourTreesManager.h"
#include "game/characters/Player.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Killable.h"
#include "game/gameplay/Monster.h"
#include "game/gameplay/Targetable.h"
#include "game/gameplay/appearance/CharacterAnimatorController.h"
#include "game/gameplay/appearance/CharacterSkinController.h"
#include "game/progression/skins/SkinManager.h"

using engine::Vector3;

namespace {

float DistanceSquared(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Removes the first match only and does nothing when the item is absent, which lets Unregister run
// repeatedly during one death and teardown.
template <class T>
void EraseFirst(std::vector<T*>& list, T* item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

}  // namespace

// timeHavingBall is left out although it is public: it is run-time state that WaitToStartChecking
// sets back to 0.
void Enemy::Fields(engine::FieldVisitor& v) {
    v.Field("behaviourTreeRunner", behaviourTreeRunner);
    v.Field("animatorController", animatorController);
    v.Field("characterSkinController", characterSkinController);
    v.Field("killable", killable);
    v.Field("enemyNav", enemyNav);
    v.Field("ballHolder", ballHolder);
    v.Field("fieldOfView", fieldOfView);
    v.Field("randomSkinOnEnable", randomSkinOnEnable);
    v.Field("delayToShoot", delayToShoot);
    v.Field("delayInsideFieldToShoot", delayInsideFieldToShoot);
    v.Field("chanceToChoicePlayer", chanceToChoicePlayer);
    v.Field("useBehaviourTree", useBehaviourTree);
}

void Enemy::Awake() {
    // A killable named in the content wins; the search on the same object is only the fallback,
    // and it must come before the subscriptions below that use it.
    if (!killable) killable = GetComponent<Killable>();
    if (BallHolder* holder = ballHolder.Get()) {
        ballSet_ = {holder->OnBallSet, [this](bool has) { OnBallSet(has); }};
    }
    if (Killable* k = killable.Get()) {
        dead_ = {k->OnDead, [this] { OnDead(); }};
        tombAppear_ = {k->OnTombAppear, [this] { OnTombAppear(); }};
    }
    if (FieldOfView* fov = fieldOfView.Get()) {
        fovReady_ = {fov->OnReady, [this] { OnFieldOfViewReady(); }};
    }
}

void Enemy::OnDestroy() {
    Unregister();
    ballSet_.Reset();
    dead_.Reset();
    tombAppear_.Reset();
    fovReady_.Reset();
}

void Enemy::Register() {
    // The early return keeps an enemy from being listed twice. As both lists are appended to and
    // erased from together, the transform at an index belongs to the enemy at that index.
    if (std::find(allActive_->begin(), allActive_->end(), this) != allActive_->end()) return;
    allActive_->push_back(this);
    allActiveTransforms_->push_back(&transform());
}

void Enemy::Unregister() {
    EraseFirst(*allActive_, this);
    EraseFirst(*allActiveTransforms_, &transform());
}

void Enemy::OnEnable() {
    if (auto* runner = behaviourTreeRunner.Get();
        runner && BehaviourTreesManager::IsInitialized()) {
        runner->Set(BehaviourTreesManager::Instance().GetEnemyBehaviour());
    }
    Register();
    // The number is the count of active enemies after registering, not an identity: with three
    // active, one leaving and another arriving gives "Enemy 3" again.
    gameObject().SetName("Enemy " + std::to_string(allActive_->size()));
    // The field of view stays off until OnBallSet reports a ball.
    if (FieldOfView* fov = fieldOfView.Get()) fov->gameObject().SetActive(false);
    if (EnemyNavMeshMovement* nav = enemyNav.Get()) {
        // Reverses the DisableAgent and SetEnabled(false) of OnDead and Win; without it a reused
        // enemy would keep its navigation switched off.
        nav->EnabledAgent();
        nav->SetEnabled(true);
    }
    if (BallHolder* holder = ballHolder.Get()) holder->SetEnabled(true);
    // Its death made it untargetable; coming back from the pool it must be seen again, or no
    // field of view would ever pass to it.
    if (auto* targetable = GetComponent<Targetable>()) targetable->SetTargetable(true);
    // Win turns the character by 180 degrees, so the rotation is put back here.
    transform().SetLocalRotation(engine::EulerDegrees({0, 0, 0}));
    if (CharacterAnimatorController* anim = animatorController.Get()) {
        // A pooled enemy comes back standing, not in the pose of its last death or win.
        if (engine::Animator* animator = anim->anim.Get()) animator->Restart();
    }
    if (GeneralGameplayManager::IsInitialized() &&
        GeneralGameplayManager::Instance().isRecordingVideo) {
        // This overwrites the field itself, so the random skin stays off for later enablings of
        // this object as well.
        randomSkinOnEnable = false;
    }
    // Without a skin manager skin_ keeps its previous value, which is null before the first
    // choice.
    if (!Skins::SkinManager::IsInitialized()) return;
    if (GameplayEvents::IsTutorialLevel() || !randomSkinOnEnable) {
        skin_ = &Skins::SkinManager::DefaultEnemySkin();
        if (CharacterSkinController* skins = characterSkinController.Get()) skins->Equip(skin_);
    } else {
        EquipRandomSkin();
    }
}

void Enemy::OnDisable() {
    // A pooled or unloaded enemy leaves the registry whatever the teardown order.
    Unregister();
    timerMode_.Stop();
}

void Enemy::EquipRandomSkin() {
    CharacterSkin* own = Skins::SkinManager::ActiveSkin();
    CharacterSkin* pick = &Skins::SkinManager::GetRandom();
    // Redraws while the pick equals the user's active skin, at most nine times after the first
    // draw. The limit guarantees an end when hardly any other skin is available, so the result can
    // still be the user's skin; with no active skin the first draw stands.
    for (int draw = 1; own && pick == own && draw < 10; ++draw) {
        pick = &Skins::SkinManager::GetRandom();
    }
    skin_ = pick;
    if (CharacterSkinController* skins = characterSkinController.Get()) skins->Equip(skin_);
}

void Enemy::OnBallSet(bool hasBall) {
    if (FieldOfView* fov = fieldOfView.Get()) fov->gameObject().SetActive(hasBall);
}

void Enemy::OnFieldOfViewReady() {
    if (useBehaviourTree) return;
    // The handle is kept so that OnDisable can stop the wait; otherwise it could go on for an
    // enemy that is no longer in play.
    StartCoroutine(WaitToStartChecking(), &timerMode_);
}

engine::Routine Enemy::WaitToStartChecking() {
    // The delay is drawn once per wait. With 1.5 seconds and frames of 0.5, the loop yields three
    // times, and the frame in which the wait began is not counted.
    const float wait = engine::Random::Range(delayToShoot.x, delayToShoot.y);
    timeHavingBall = 0;
    while (timeHavingBall < wait) {
        co_await engine::NextFrame{};
        timeHavingBall += engine::Time::deltaTime();
    }
    co_await WaitAndShoot();
}

engine::Routine Enemy::WaitAndShoot() {
    while (true) {
        // Fetched anew after each pause, because the field of view may have gone in the meantime;
        // in that case the routine ends without a shot.
        FieldOfView* fov = fieldOfView.Get();
        if (!fov) co_return;
        if (!fov->VisibleTargets().empty()) break;
        co_await engine::WaitForSeconds{
            engine::Random::Range(delayInsideFieldToShoot.x, delayInsideFieldToShoot.y)};
    }
    // One attempt per routine: the result is not used, and the next attempt needs another ready
    // event. A ball lost during the wait is caught by the HasBall test in TryToShoot.
    TryToShoot();
}

bool Enemy::TryToShoot() {
    BallHolder* own = ballHolder.Get();
    if (!own || !own->HasBall()) return false;
    engine::Log::Info("<color=yellow>   Trato de disparar </color>");
    FieldOfView* fov = fieldOfView.Get();
    if (!fov) return false;
    const FieldOfView::Targets targets = fov->VisibleTargets();
    const Vector3 here = transform().position();
    BallHolder* nearest = nullptr;
    BallHolder* player = nullptr;
    float best = 0;
    for (const auto& ref : targets) {
        engine::Transform* target = ref.Get();
        if (!target) continue;  // gone since the search
        // The visible transform may be a child of the character, so the holder is looked for up
        // the hierarchy.
        BallHolder* holder = target->gameObject().GetComponentInParent<BallHolder>();
        if (!holder || holder == own) continue;  // only holders can receive the ball
        if (!player && target->gameObject().GetComponentInParent<Player>()) player = holder;
        const float d = DistanceSquared(target->position(), here);
        // Squared distances order the same way as real ones, so no root is needed. The !nearest
        // test lets the first candidate in whatever best holds.
        if (!nearest || d < best) {
            nearest = holder;
            best = d;
        }
    }
    if (!nearest) return false;
    if (player) {
        const int r = engine::Random::Range(0, 100);
        // At the default of 70 a draw of 70 still passes to the player, while 71 falls through to
        // the nearest holder. That holder can be the player too, so a lost draw does not rule the
        // player out.
        if (chanceToChoicePlayer >= static_cast<float>(r)) {
            own->ShootAt(player);
            return true;
        }
    }
    own->ShootAt(nearest);
    return true;
}

void Enemy::OnDead() {
    if (EnemyNavMeshMovement* nav = enemyNav.Get()) {
        nav->DisableAgent();
        nav->SetEnabled(false);
    }
    if (BallHolder* holder = ballHolder.Get()) holder->SetEnabled(false);
    if (auto* targetable = GetComponent<Targetable>()) targetable->SetTargetable(false);
    if (CharacterAnimatorController* anim = animatorController.Get()) {
        anim->CharacterAnimationDead();
    }
    // The body stays active until OnTombAppear, so waiting for OnDisable would leave a dead enemy
    // in the lists meanwhile.
    Unregister();
}

void Enemy::OnTombAppear() {
    gameObject().SetActive(false);
}

void Enemy::Win() {
    transform().SetLocalRotation(engine::EulerDegrees({0, 180, 0}));
    if (BallHolder* holder = ballHolder.Get()) {
        // The ball is reached through the holder, so it has to be hidden before SetBall(nullptr)
        // lets go of it.
        if (Ball* ball = holder->ball.Get()) ball->gameObject().SetActive(false);
        holder->SetBall(nullptr);
    }
    if (CharacterAnimatorController* anim = animatorController.Get()) {
        anim->CharacterAnimationWin();
    }
    if (EnemyNavMeshMovement* nav = enemyNav.Get()) {
        nav->DisableAgent();
        nav->SetEnabled(false);
    }
}

bool Enemy::IsAlive() const {
    const Killable* k = killable.Get();
    // An enemy without a Killable counts as not alive.
    return k && k->IsAlive();
}

// The target is the shared Monster, the same for all enemies, and null when there is none, so
// callers must check it.
engine::Transform* Enemy::GetNavAgentTarget() const {
    engine::Component* monster = static_cast<engine::Component*>(Monster::Instance());
    return monster ? &monster->transform() : nullptr;
}
