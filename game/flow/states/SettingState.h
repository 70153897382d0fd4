// The settings screen is open; closing it calls the close callback.
#pragma once

#include "game/flow/GameState.h"

namespace GameStates {

class SettingState : public GameStateMachineCore::GameState<SettingState> {
public:
    explicit SettingState(GameStateMachineCore::StateCallback close) : _close(std::move(close)) {}
    void Close() { engine::SafeInvoke(_close); }

private:
    GameStateMachineCore::StateCallback _close;
};

}  // namespace GameStates
