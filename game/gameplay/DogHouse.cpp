/*
 * Plays the house's opening and takes the house out of sight. BeginAnimation fires the animator
 * trigger and the sound; an animation event then comes back through OnAnimationEvent and sets off
 * the explosion, which hides the mesh. On a boss level the mesh is hidden straight away instead. A
 * static reference keeps the house enabled last.
 */
#include "game/gameplay/DogHouse.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Monster.h"
#include "game/services/audio/AudioEventEmitter.h"

void DogHouse::BeginAnimation() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger("begin");
    if (AudioEventEmitter* sound = audioEvent.Get()) sound->Play();
}

float DogHouse::GetAnimationDuration() const {
    engine::AnimationClip* clip = animClip.Get();
    if (!clip) return 0.0f;
    clip->Prepare();  // a procedural clip has its length once built
    return clip->length;
}

void DogHouse::ExplosionParticles() {
    if (engine::ParticleSystem* p = explosionParticles.Get()) {
        // Stopped first so that a system still playing begins again.
        p->Stop();
        p->Play();
    }
    // The house bursts apart: the monster rises where it stood, seen instead of hidden inside.
    if (engine::GameObject* mesh = meshContainer.Get(); mesh && explosionParticles) {
        mesh->SetActive(false);
    }
}

bool DogHouse::OnAnimationEvent(const engine::AnimationEvent& event) {
    // Any other event name returns false with nothing done.
    if (event.functionName != "ExplosionParticles") return false;
    ExplosionParticles();
    return true;
}

void DogHouse::DeactiveMesh() {
    if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
    if (engine::GameObject* mesh = meshContainer.Get()) mesh->SetActive(false);
}

void DogHouse::Awake() {
    bossLevel_ = {GameplayEvents::OnBossLevel(), [this] { DeactiveMesh(); }};
}

void DogHouse::OnEnable() {
    current_ = engine::Ref<DogHouse>(this);
}

void DogHouse::Start() {
    // Where the monster stands, at the house's own height.
    if (const Monster* m = monster.Get()) {
        const engine::Vector3 at = m->transform().position();
        // Done once, so later moves of the monster are not followed. A house at (0, 1, 0) and a
        // monster at (4, 0, 6) put the house at (4, 1, 6).
        transform().SetPosition({at.x, transform().position().y, at.z});
    }
}

void DogHouse::OnDestroy() {
    bossLevel_.Reset();
    // Cleared only when it still points here, so a house enabled later keeps its place.
    if (current_->Get() == this) current_ = engine::Ref<DogHouse>();
}

void DogHouse::Fields(engine::FieldVisitor& v) {
    v.Field("anim", anim);
    v.Field("animClip", animClip);
    v.Field("meshContainer", meshContainer);
    v.Field("audioEvent", audioEvent);
    v.Field("explosionParticles", explosionParticles);
    v.Field("monster", monster);
}
