/*
 * Drives the portal's animator and sound, and keeps the reference behind Current(). Opening and
 * closing set one animator bool and the flag that IsOpenNow reports, while the begin trigger comes
 * separately, after a delay held in routineDelay_. A missing sound, animator or monster skips just
 * the step that needs it.
 */
#include "game/gameplay/MonsterPortal.h"

#include "engine/anim/Animator.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/Monster.h"
#include "game/services/audio/AudioEventEmitter.h"

void MonsterPortal::OpenPortal() {
    engine::Log::Info("OpenPortal");
    if (AudioEventEmitter* sound = audioEvent.Get()) sound->Play();
    // Set outside the animator check, so IsOpenNow reports true even when there is no animator.
    open_ = true;
    if (engine::Animator* a = anim.Get()) {
        // The visual stays switched off until the portal first opens.
        a->gameObject().SetActive(true);
        a->SetBool(IsOpen, true);
    }
}

void MonsterPortal::ClosePortal() {
    engine::Log::Info("ClosePortal");
    open_ = false;
    if (engine::Animator* a = anim.Get()) a->SetBool(IsOpen, false);
}

void MonsterPortal::StartAnimating() {
    // A negative delay is replaced by the manager's value and written back to the field, so a
    // later call finds, say, 2 instead of -1 and does not ask again.
    if (delayToStartPortal < 0) {
        delayToStartPortal = GeneralGameplayManager::Instance().delayToStartPortal;
    }
    CoreExtentions::WaitAndExecute(*this, routineDelay_, delayToStartPortal, false,
                                   [this] { PlayAnimation(); });
}

void MonsterPortal::PlayAnimation() {
    engine::Animator* a = anim.Get();
    if (!a) return;
    a->gameObject().SetActive(true);
    a->SetTrigger(AnimationBegin);
}

void MonsterPortal::OnEnable() {
    current_ = engine::Ref<MonsterPortal>(this);
}

void MonsterPortal::Start() {
    // Where the monster stands, on the ground.
    if (const Monster* m = monster.Get()) {
        const engine::Vector3 at = m->transform().position();
        transform().SetPosition({at.x, 0, at.z});
    }
}

void MonsterPortal::OnDestroy() {
    // Another portal enabled later may have taken the reference. Clearing it only when it still
    // points here keeps that one reachable.
    if (current_->Get() == this) current_ = engine::Ref<MonsterPortal>();
}

void MonsterPortal::Fields(engine::FieldVisitor& v) {
    v.Field("audioEvent", audioEvent);
    v.Field("anim", anim);
    v.Field("monster", monster);
    v.Field("delayToStartPortal", delayToStartPortal);
}
