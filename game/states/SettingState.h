// The settings screen is open; its close request calls the close callback, and leaving saves.
#pragma once

#include "game/flow/GameState.h"

namespace GameStates {

class SettingState : public GameStateMachineCore::GameState<SettingState> {
public:
    explicit SettingState(GameStateMachineCore::StateCallback close) : _close(std::move(close)) {}
    void Enter() override;
    // Saves the game as it leaves.
    void Exit() override;
    void Close() { GameStateMachineCore::InvokeKeepingAlive(*this, _close); }

private:
    GameStateMachineCore::StateCallback _close;
    engine::ScopedSubscription<> _closeRequest;
};

}  // namespace GameStates
