/*
 * Keeps two shared statics, the current monster and the list of victims, in step with each agent's
 * material and object name. Awake gives an agent its first role, and SetAsMonster and SetNormal
 * move it between roles, with Set choosing one by a flag. OnDestroy removes the agent from both
 * statics, which hold raw pointers and would otherwise dangle.
 */
#include "game/ai/agents/PlayerAgent.h"

#include <algorithm>
#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/MaterialAsset.h"
#include "engine/scene/MeshRenderer.h"

void PlayerAgent::Fields(engine::FieldVisitor& v) {
    v.Field("render", render);
    v.Field("normalMaterial", normalMaterial);
    v.Field("monsterMaterial", monsterMaterial);
    v.Field("evadeRadius", evadeRadius);
    v.Field("moveRadius", moveRadius);
    v.Field("targetReachedDistanceThreshold", targetReachedDistanceThreshold);
    v.Field("angleVariation", angleVariation);
    v.Field("touchDistance", touchDistance);
    v.Field("waitTime", waitTime);
}

void PlayerAgent::Awake() {
    navMeshAgent_ = GetComponent<engine::NavMeshAgent>();
    if (!Monster()) {
        SetAsMonster();
    } else {
        SetNormal();
    }
}

void PlayerAgent::OnDestroy() {
    LeaveVictims();
    if (IsMonster()) *monster_ = nullptr;
}

void PlayerAgent::LeaveVictims() {
    auto& victims = *victims_;
    victims.erase(std::remove(victims.begin(), victims.end(), &transform()), victims.end());
}

void PlayerAgent::Show(engine::MaterialAsset* material) {
    engine::MeshRenderer* renderer = render.Get();
    // Without a renderer or a material the look stays as it is, while the role still changes.
    if (renderer && material) renderer->SetSharedMaterial(0, &material->Get());
}

void PlayerAgent::SetAsMonster() {
    LeaveVictims();
    Show(monsterMaterial.Get());
    // The previous monster steps down before monster_ is overwritten. Its SetNormal clears
    // monster_, so the reverse order would lose track of it and leave it out of the victims.
    if (PlayerAgent* previous = Monster(); previous && previous != this) previous->SetNormal();
    *monster_ = this;
    // The prefix is put in front once, however often the agent is made the monster.
    const std::string& name = gameObject().GetName();
    if (name.rfind(kMonsterPrefix, 0) != 0) gameObject().SetName(kMonsterPrefix + name);
    // The new monster stops where it stands.
    if (engine::NavMeshAgent* agent = navMeshAgent_.Get()) {
        agent->SetDestination(transform().position());
        agent->SetVelocity(engine::Vector3(0.0f));
    }
}

void PlayerAgent::SetNormal() {
    // No successor is chosen, so there may be no monster until an agent is made one, and
    // GetNavAgentTarget returns null meanwhile.
    if (IsMonster()) *monster_ = nullptr;
    Show(normalMaterial.Get());
    auto& victims = *victims_;
    if (std::find(victims.begin(), victims.end(), &transform()) == victims.end()) {
        victims.push_back(&transform());
    }
    std::string name = gameObject().GetName();
    const std::string prefix = kMonsterPrefix;
    // Removes the prefix wherever it occurs, searching on from the place of the last removal:
    // "Monster Monster Bob" becomes "Bob".
    for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at)) {
        name.erase(at, prefix.size());
    }
    gameObject().SetName(name);
}

void PlayerAgent::Set(bool value) {
    if (value) {
        SetAsMonster();
    } else {
        SetNormal();
    }
}

engine::Transform* PlayerAgent::GetNavAgentTarget() const {
    PlayerAgent* monster = Monster();
    return monster ? &monster->transform() : nullptr;
}
