// The level is running: the pause request calls the pause callback of its owner.
#pragma once

#include "game/flow/GameState.h"

namespace GameStates {

class PlayingState : public GameStateMachineCore::GameState<PlayingState> {
public:
    explicit PlayingState(GameStateMachineCore::StateCallback pause) : _pause(std::move(pause)) {}
    void Pause() { GameStateMachineCore::InvokeKeepingAlive(*this, _pause); }

private:
    GameStateMachineCore::StateCallback _pause;
};

}  // namespace GameStates
