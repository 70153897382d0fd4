// The one sub-state of the root, never left: it owns level selection and has the interface,
// menu and level scenes loaded. Its sub-state is a scene load, the main menu, a level or the
// bonus level.
#pragma once

#include "game/flow/GameState.h"

namespace GameStates {

class MainGameState : public GameStateMachineCore::GameState<MainGameState> {};

}  // namespace GameStates
