// The settings screen is open; its close request calls the close callback, and leaving saves.
#pragma once

#include "game/flow/GameState.h"

namespace GameStates {

class SettingState : public GameStateMachineCore::GameState<SettingState> {
public:
    explicit SettingState(GameStateMachineCore::StateCallback close) : close_(std::move(close)) {}
    void Enter() override;
    // Saves the game as it leaves.
    void Exit() override;
    void Close() { GameStateMachineCore::InvokeKeepingAlive(*this, close_); }

private:
    GameStateMachineCore::StateCallback close_;
    engine::ScopedSubscription<> closeRequest_;
};

}  // namespace GameStates
