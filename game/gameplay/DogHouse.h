// The monster's house in normal levels: the ball rolls out of it and the monster bursts out of
// it when play starts (the opening clip's burst scatters the house and hides it, and the monster
// rises where it stood). It stands where the monster stands (its own height kept), and in a boss
// level it is gone before play starts.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"

namespace engine {
class Animator;
class AnimationClip;
class ParticleSystem;
}  // namespace engine
class AudioEventEmitter;
class Monster;

class DogHouse : public engine::Component, public engine::IAnimationEventReceiver {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AnimationClip> animClip;  // the house's opening animation
    engine::Ref<engine::GameObject> meshContainer;
    engine::Ref<AudioEventEmitter> audioEvent;
    engine::Ref<engine::ParticleSystem> explosionParticles;
    engine::Ref<Monster> monster;

    // The level's house (the last one enabled), or null.
    static DogHouse* Current() { return current_->Get(); }

    // Trigger "begin" and play the sound.
    void BeginAnimation();
    // Length of the opening clip in seconds (0 without one); a procedural clip is made first.
    [[nodiscard]] float GetAnimationDuration() const;
    void ExplosionParticles();
    // The opening clip's burst ("ExplosionParticles"), from the animator on this object.
    bool OnAnimationEvent(const engine::AnimationEvent& event) override;
    // Switch the animator off and hide the model (boss levels).
    void DeactiveMesh();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription<> bossLevel_;
    static inline engine::Static<engine::Ref<DogHouse>> current_{};
};
