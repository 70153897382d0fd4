/*
 * Replays the rise animation on enabling and hides the tomb on either of two events: gameplay
 * start, or the moment before the bonus level state is entered.
 */
#include "game/gameplay/Tomb.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameState.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/toolkit/pool/GameObjectPoolController.h"
#include "game/toolkit/pool/Poolable.h"

namespace GameStates {
class BonusLevelState;
}

void Tomb::Awake() {
    gameplayStart_ = {GameplayEvents::OnGameplayStart(), [this] { Hide(); }};
    bonusPreEnter_ = {GameStateMachineCore::GameState<GameStates::BonusLevelState>::OnPreEnter(),
                      [this] { Hide(); }};
}

void Tomb::OnEnable() {
    if (auto* rise = GetComponent<engine::Animator>()) rise->Restart();
}

// The subscriptions are held from Awake on, also while the tomb is inactive, so this can run for
// one already parked; the IsPooled check keeps it from being enqueued twice.
void Tomb::Hide() {
    // A pooled tomb goes back to its pool (which parks it inactive); otherwise it only hides.
    if (auto* poolable = GetComponent<Poolable>(); poolable && !poolable->IsPooled()) {
        GameObjectPoolController::Enqueue(poolable);
    }
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}
