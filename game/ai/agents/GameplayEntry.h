// When a level's gameplay begins, for the characters' movement: the gameplay state lives in the
// states layer above, so it is reached by type through the state base's per-type events without
// including it (the state type is only named, never used).
#pragma once

#include "engine/core/Event.h"
#include "game/flow/GameState.h"

namespace GameStates {
class GameplayState;
}  // namespace GameStates

namespace GameplayEntry {

// Raised once a level's gameplay state has been entered.
inline engine::Event<>& PostEnter() {
    return GameStateMachineCore::GameState<GameStates::GameplayState>::OnPostEnter();
}
// Whether a gameplay state is entered now.
inline bool Entered() {
    return GameStateMachineCore::GameState<GameStates::GameplayState>::Instance() != nullptr;
}

}  // namespace GameplayEntry
