// The state events the characters listen to. The states live in a layer above the characters,
// so they are reached here by type through the state base's per-type events, without including
// the states themselves (the state types are only named, never used).
#pragma once

#include "engine/core/Event.h"
#include "game/flow/GameState.h"

namespace GameStates {
class GameplayState;
class WinState;
class LoseState;
}  // namespace GameStates

namespace CharacterStateEvents {

// Raised once a level's gameplay state has been entered.
inline engine::Event<>& GameplayPostEnter() {
    return GameStateMachineCore::GameState<GameStates::GameplayState>::OnPostEnter();
}
// Raised once the win state has been entered: the level is won.
inline engine::Event<>& OnWin() {
    return GameStateMachineCore::GameState<GameStates::WinState>::OnPostEnter();
}
// Raised once the lose state has been entered: the level is lost.
inline engine::Event<>& OnLose() {
    return GameStateMachineCore::GameState<GameStates::LoseState>::OnPostEnter();
}
// Whether a gameplay state is entered now.
inline bool InGameplay() {
    return GameStateMachineCore::GameState<GameStates::GameplayState>::Instance() != nullptr;
}

}  // namespace CharacterStateEvents
