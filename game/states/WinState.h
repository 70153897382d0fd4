// A won level (or a finished bonus level): records the win (save, analytics, the level advance
// of an ordinary level), shows the win screen with its offers and the level strip, and turns
// the screen's buttons into the callbacks it was made with. May hold the shop.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Statics.h"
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

    // Raised as the last step of entering, and while leaving.
    static engine::Event<>& OnWin() { return *_onWin; }
    static engine::Event<>& OnExit() { return *_onExit; }

    void Enter() override;
    void Exit() override;

    // The win screen's play, menu and replay requests.
    void Next() { GameStateMachineCore::InvokeKeepingAlive(*this, _next); }
    void Menu() { GameStateMachineCore::InvokeKeepingAlive(*this, _backToMenu); }
    void Restart() {
        if (_restart) GameStateMachineCore::InvokeKeepingAlive(*this, _restart);
    }
    void OnShopRequest();
    [[nodiscard]] int LevelIndex() const { return _levelIndex; }
    [[nodiscard]] bool IsBonusLevel() const { return _isBonusLevel; }
    [[nodiscard]] std::string Describe() const override {
        return _isBonusLevel ? ShortName() + "(bonus)" : ShortName();
    }

protected:
    int _levelIndex;
    bool _isBonusLevel;
    GameStateMachineCore::StateCallback _restart;  // absent after a bonus level
    GameStateMachineCore::StateCallback _backToMenu;
    GameStateMachineCore::StateCallback _next;

private:
    // The chest room opens after any skin offer has closed, with more than 2 keys and a locked
    // skin left to win.
    void OpenChestRoomIfDue();

    engine::ScopedSubscription<> _playRequest;
    engine::ScopedSubscription<> _menuRequest;
    engine::ScopedSubscription<> _shopRequest;
    engine::ScopedSubscription<> _restartRequest;

    static inline engine::Static<engine::Event<>> _onWin{};
    static inline engine::Static<engine::Event<>> _onExit{};
};

}  // namespace GameStates
