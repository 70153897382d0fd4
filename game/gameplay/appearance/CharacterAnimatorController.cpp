/*
 * Turns movement, win and death into animator parameters and keeps the dust and trail in step with
 * them. Win and death both stop the dust and clear the moving bool before setting their trigger.
 * The animator, particles and trail are each optional.
 */
#include "game/gameplay/appearance/CharacterAnimatorController.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

void CharacterAnimatorController::CharacterAnimationMove(float speed) {
    if (engine::TrailRenderer* t = trail.Get()) t->emitting = speed > 0;
    engine::Animator* a = anim.Get();
    if (speed > 0) {
        if (a) a->SetBool(Moving, true);
        // Move may be called repeatedly while running, so the dust is started only when it is not
        // already playing.
        if (engine::ParticleSystem* ps = particleSystem.Get(); ps && !ps->isPlaying()) ps->Play();
    } else {
        StopDust();
        if (a) a->SetBool(Moving, false);
    }
    // Set in both branches: a speed of 0.4 gives moving true and force 0.4, and 0 gives false and
    // 0.
    if (a) a->SetFloat(StickForce, speed);
}

void CharacterAnimatorController::CharacterAnimationWin() {
    engine::Log::Info(gameObject().GetName() + " CharacterAnimationWin");
    StopDust();
    if (engine::Animator* a = anim.Get()) {
        a->SetBool(Moving, false);
        a->SetTrigger(Win);
        // The upper bound is exclusive, so the dance is one of 0 to 9.
        a->SetInteger(Dance, engine::Random::Range(0, 10));
    }
}

void CharacterAnimatorController::CharacterAnimationDead() {
    StopDust();
    if (engine::Animator* a = anim.Get()) {
        a->SetBool(Moving, false);
        a->SetTrigger(Death);
    }
}

void CharacterAnimatorController::StopDust() {
    if (engine::ParticleSystem* ps = particleSystem.Get(); ps && ps->isPlaying()) ps->Stop();
}

void CharacterAnimatorController::OnEnable() {
    // Drops points left from before the object was switched off, which would otherwise join up
    // with the new position.
    if (engine::TrailRenderer* t = trail.Get()) t->Clear();
}

void CharacterAnimatorController::OnDisable() {
    if (engine::TrailRenderer* t = trail.Get()) t->emitting = false;
    StopDust();
}

void CharacterAnimatorController::Fields(engine::FieldVisitor& v) {
    v.Field("anim", anim);
    v.Field("particleSystem", particleSystem);
    v.Field("trail", trail);
}
