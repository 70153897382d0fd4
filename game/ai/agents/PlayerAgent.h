// An agent of a chase game between navigation agents: one agent is the monster, the others its
// victims. The first agent created becomes the monster; making another one the monster turns the
// previous one back into a victim. The agents provide the target interfaces of the chase and
// evade tree nodes: the victims to chase, the monster to flee from, and the switch between both.
//
// Both statics drop an agent when it is destroyed, list a victim once however often it is made
// one, and reset with the engine's statics.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "game/toolkit/IGetNavAgentTarget.h"
#include "game/toolkit/IGetNavAgentTargets.h"
#include "game/toolkit/ISetAsEvadeTarget.h"

namespace engine {
class MaterialAsset;
class MeshRenderer;
class NavMeshAgent;
}  // namespace engine

class PlayerAgent final : public engine::Component,
                          public IGetNavAgentTargets,
                          public IGetNavAgentTarget,
                          public ISetAsEvadeTarget {
public:
    static constexpr const char* kMonsterPrefix = "Monster ";

    engine::Ref<engine::MeshRenderer> render;
    engine::Ref<engine::MaterialAsset> normalMaterial;
    engine::Ref<engine::MaterialAsset> monsterMaterial;
    // Authored tunables of the chase game; nothing here reads them.
    float evadeRadius = 3;
    float moveRadius = 6;
    float targetReachedDistanceThreshold = 0.2f;
    float angleVariation = 45;
    float touchDistance = 0.5f;
    float waitTime = 1.5f;

    // The agent that is the monster now, or null.
    static PlayerAgent* Monster() { return *monster_; }
    // The transforms of the other agents, in the order they became victims.
    static const std::vector<engine::Transform*>& Victims() { return *victims_; }

    void Fields(engine::FieldVisitor& v) override;

    void SetAsMonster();
    void SetNormal();
    [[nodiscard]] bool IsMonster() const { return *monster_ == this; }

    // ISetAsEvadeTarget: true makes this agent the monster, false a victim.
    void Set(bool value) override;
    // IGetNavAgentTargets: the victims.
    [[nodiscard]] const std::vector<engine::Transform*>& GetNavAgentTargets() const override {
        return Victims();
    }
    // IGetNavAgentTarget: the monster's transform, or null.
    [[nodiscard]] engine::Transform* GetNavAgentTarget() const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show(engine::MaterialAsset* material);
    void LeaveVictims();

    engine::Ref<engine::NavMeshAgent> navMeshAgent_;

    static inline engine::Static<PlayerAgent*> monster_{nullptr};
    static inline engine::Static<std::vector<engine::Transform*>> victims_{};
};
