// The level is paused; entering opens the settings below it, whose close resumes.
#pragma once

#include "game/flow/GameState.h"

namespace GameStates {

class PauseState : public GameStateMachineCore::GameState<PauseState> {
public:
    explicit PauseState(GameStateMachineCore::StateCallback resume) : _resume(std::move(resume)) {}
    void Enter() override;
    void Resume() { GameStateMachineCore::InvokeKeepingAlive(*this, _resume); }

private:
    GameStateMachineCore::StateCallback _resume;
};

}  // namespace GameStates
