// Drives a character's animator from its movement, its win and its death, with the running
// dust and trail that go with moving.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterAnimatorController : public engine::Component {
public:
    static constexpr const char* Moving = "moving";          // bool
    static constexpr const char* StickForce = "stickForce";  // float
    static constexpr const char* Win = "win";                // trigger
    static constexpr const char* Death = "death";            // trigger
    static constexpr const char* Dance = "dance";            // int, 0..9

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ParticleSystem> particleSystem;  // running dust
    engine::Ref<engine::TrailRenderer> trail;            // running trail

    // Movement with a speed (stick force) of 0..1; 0 or less stands.
    void CharacterAnimationMove(float speed);
    void CharacterAnimationWin();
    void CharacterAnimationDead();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopDust();
};
