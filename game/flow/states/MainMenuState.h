// The main menu over the current level's scene; holds the settings or the shop below it.
#pragma once

#include "game/flow/GameState.h"
#include "game/flow/states/MainGameState.h"

namespace GameStates {

class MainMenuState : public GameStateMachineCore::GameState<MainMenuState> {
public:
    explicit MainMenuState(MainGameState& mainGameState) : _mainGameState(&mainGameState) {}

    void OnSettingsRequest();
    void CloseSettings() { ExitSubState(); }
    void OnShopRequest();
    [[nodiscard]] MainGameState& Main() const { return *_mainGameState; }

private:
    MainGameState* _mainGameState;
};

}  // namespace GameStates
