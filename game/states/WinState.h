// A won level (or a finished bonus level); may hold the shop.
#pragma once

#include "game/flow/GameState.h"

namespace GameStates {

class WinState : public GameStateMachineCore::GameState<WinState> {
public:
    WinState(int levelIndex, bool isBonusLevel, GameStateMachineCore::StateCallback restart,
             GameStateMachineCore::StateCallback backToMenu,
             GameStateMachineCore::StateCallback next)
        : _levelIndex(levelIndex),
          _isBonusLevel(isBonusLevel),
          _restart(std::move(restart)),
          _backToMenu(std::move(backToMenu)),
          _next(std::move(next)) {}

    // The win screen's play and menu requests.
    void Next() { GameStateMachineCore::InvokeKeepingAlive(*this, _next); }
    void Menu() { GameStateMachineCore::InvokeKeepingAlive(*this, _backToMenu); }
    void Restart() { GameStateMachineCore::InvokeKeepingAlive(*this, _restart); }
    void OnShopRequest();
    [[nodiscard]] int LevelIndex() const { return _levelIndex; }
    [[nodiscard]] bool IsBonusLevel() const { return _isBonusLevel; }

protected:
    int _levelIndex;
    bool _isBonusLevel;
    GameStateMachineCore::StateCallback _restart;  // may be absent
    GameStateMachineCore::StateCallback _backToMenu;
    GameStateMachineCore::StateCallback _next;
};

}  // namespace GameStates
