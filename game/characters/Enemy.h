// A computer-driven character: registration of the living ones, the reaction to receiving the
// ball, death and victory, and the pass decision TryToShoot (called by the tree's shoot node, or
// by the timer mode for characters that run without a tree).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/math/Math.h"
#include "game/ai/perception/FieldOfView.h"
#include "game/toolkit/IGetNavAgentTarget.h"
#include "game/toolkit/ILive.h"

class BallHolder;
namespace BehaviourTreeSystem::Runtime::Core {
class BehaviourTreeRunner;
}
class CharacterAnimatorController;
class CharacterSkin;
class CharacterSkinController;
class EnemyNavMeshMovement;
class Killable;

class Enemy final : public engine::Component, public IGetNavAgentTarget, public ILive {
public:
    // Enabled and not dead, in the order they were enabled.
    static const std::vector<Enemy*>& AllActive() { return *allActive_; }
    static const std::vector<engine::Transform*>& AllActiveTransforms() {
        return *allActiveTransforms_;
    }

    engine::Ref<BehaviourTreeSystem::Runtime::Core::BehaviourTreeRunner> behaviourTreeRunner;
    engine::Ref<CharacterAnimatorController> animatorController;
    engine::Ref<CharacterSkinController> characterSkinController;
    engine::Ref<Killable> killable;  // the same object's when not set
    engine::Ref<EnemyNavMeshMovement> enemyNav;
    engine::Ref<BallHolder> ballHolder;
    engine::Ref<FieldOfView> fieldOfView;
    bool randomSkinOnEnable = true;
    engine::Vector2 delayToShoot{1, 2};                   // timer mode: holding time before looking
    engine::Vector2 delayInsideFieldToShoot{0.2f, 0.5f};  // timer mode: pause between looks
    float timeHavingBall = 0;
    float chanceToChoicePlayer = 70;  // percent
    bool useBehaviourTree = true;

    void Fields(engine::FieldVisitor& v) override;

    // The pass decision; true when a pass was made.
    bool TryToShoot();
    void Win();
    [[nodiscard]] bool IsAlive() const override;
    [[nodiscard]] engine::Transform* GetNavAgentTarget() const override;
    void EquipRandomSkin();
    // The skin worn since the last enabling.
    [[nodiscard]] CharacterSkin* Skin() const { return skin_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnBallSet(bool hasBall);
    void OnDead();
    void OnTombAppear();
    void OnFieldOfViewReady();
    void Register();
    void Unregister();
    engine::Routine WaitToStartChecking();
    engine::Routine WaitAndShoot();

    CharacterSkin* skin_ = nullptr;
    engine::RoutineHandle timerMode_;
    engine::ScopedSubscription<bool> ballSet_;
    engine::ScopedSubscription<> dead_;
    engine::ScopedSubscription<> tombAppear_;
    engine::ScopedSubscription<> fovReady_;

    static inline engine::Static<std::vector<Enemy*>> allActive_{};
    static inline engine::Static<std::vector<engine::Transform*>> allActiveTransforms_{};
};
