// The main menu over the current level's scene; it starts the level, opens the settings and
// toggles the shop, which it may hold below it.
#pragma once

#include "game/flow/GameState.h"
#include "game/states/MainGameState.h"

namespace GameStates {

class MainMenuState : public GameStateMachineCore::GameState<MainMenuState> {
public:
    explicit MainMenuState(MainGameState& mainGameState) : mainGameState_(&mainGameState) {}

    void Enter() override;
    // Its own work first, the base exit step last.
    void Exit() override;

    void GoToGameplay();
    void OpenSettings();
    void CloseSettings();
    void OnShopRequest();
    void GoToBonusLevel();
    [[nodiscard]] MainGameState& Main() const { return *mainGameState_; }

private:
    void SubscribeOpenSettings();
    MainGameState* mainGameState_;
    engine::ScopedSubscription<> settingsRequest_, playRequest_, shopRequest_;
};

}  // namespace GameStates
