// A lost level; may hold the shop.
#pragma once

#include "game/flow/GameState.h"

namespace GameStates {

// Turns the lose screen's requests into callbacks handed in by the creator, so this state never
// chooses what follows. The invocation helper is needed because a callback may make the owner
// switch away and drop this state in mid-call.
class LoseState : public GameStateMachineCore::GameState<LoseState> {
public:
    LoseState(int levelIndex, GameStateMachineCore::StateCallback restart,
              GameStateMachineCore::StateCallback backToMenu,
              GameStateMachineCore::StateCallback skip)
        : _levelIndex(levelIndex),
          _restart(std::move(restart)),
          _backToMenu(std::move(backToMenu)),
          _skip(std::move(skip)) {}

    // The lose screen's replay, skip and menu requests.
    void Replay() { GameStateMachineCore::InvokeKeepingAlive(*this, _restart); }
    void Skip() { GameStateMachineCore::InvokeKeepingAlive(*this, _skip); }
    void Menu() { GameStateMachineCore::InvokeKeepingAlive(*this, _backToMenu); }
    // A second request while the shop is open closes it again.
    void OnShopRequest();
    [[nodiscard]] int LevelIndex() const { return _levelIndex; }

protected:
    int _levelIndex;
    GameStateMachineCore::StateCallback _restart;
    GameStateMachineCore::StateCallback _backToMenu;
    GameStateMachineCore::StateCallback _skip;
};

}  // namespace GameStates
