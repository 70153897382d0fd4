// The level is paused: game time stands still while it lasts (the time scale it found comes back
// when it ends); entering opens the settings below it, whose close resumes.
#pragma once

#include "game/flow/GameState.h"

namespace GameStates {

class PauseState : public GameStateMachineCore::GameState<PauseState> {
public:
    explicit PauseState(GameStateMachineCore::StateCallback resume) : resume_(std::move(resume)) {}
    void Enter() override;
    void Exit() override;
    void Resume() { GameStateMachineCore::InvokeKeepingAlive(*this, resume_); }

private:
    GameStateMachineCore::StateCallback resume_;
    float timeScale_ = 1;
};

}  // namespace GameStates
