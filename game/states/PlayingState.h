// The level is running: the pause request calls the pause callback of its owner, and so does the
// window losing focus or being minimised (the player is away: the level waits in its pause state
// with the settings open, as the settings button leaves it, and the sound held, until the player
// closes them).
#pragma once

#include "game/flow/GameState.h"

namespace GameStates {

class PlayingState : public GameStateMachineCore::GameState<PlayingState> {
public:
    explicit PlayingState(GameStateMachineCore::StateCallback pause) : pause_(std::move(pause)) {}
    void Enter() override;
    void Exit() override;
    void Pause() { GameStateMachineCore::InvokeKeepingAlive(*this, pause_); }

private:
    GameStateMachineCore::StateCallback pause_;
    engine::ScopedSubscription<bool> focusChanged_;
};

}  // namespace GameStates
