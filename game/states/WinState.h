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
        : levelIndex_(levelIndex),
          isBonusLevel_(isBonusLevel),
          restart_(std::move(restart)),
          backToMenu_(std::move(backToMenu)),
          next_(std::move(next)) {}

    // Raised as the last step of entering, and while leaving.
    static engine::Event<>& OnWin() { return *onWin_; }
    static engine::Event<>& OnExit() { return *onExit_; }

    void Enter() override;
    void Exit() override;

    // The win screen's play, menu and replay requests.
    void Next() { GameStateMachineCore::InvokeKeepingAlive(*this, next_); }
    void Menu() { GameStateMachineCore::InvokeKeepingAlive(*this, backToMenu_); }
    void Restart() {
        if (restart_) GameStateMachineCore::InvokeKeepingAlive(*this, restart_);
    }
    void OnShopRequest();
    [[nodiscard]] int LevelIndex() const { return levelIndex_; }
    [[nodiscard]] bool IsBonusLevel() const { return isBonusLevel_; }
    [[nodiscard]] std::string Describe() const override {
        return isBonusLevel_ ? ShortName() + "(bonus)" : ShortName();
    }

protected:
    int levelIndex_;
    bool isBonusLevel_;
    GameStateMachineCore::StateCallback restart_;  // absent after a bonus level
    GameStateMachineCore::StateCallback backToMenu_;
    GameStateMachineCore::StateCallback next_;

private:
    // The chest room opens after any skin offer has closed, with more than 2 keys and a locked
    // skin left to win.
    void OpenChestRoomIfDue();

    engine::ScopedSubscription<> playRequest_;
    engine::ScopedSubscription<> menuRequest_;
    engine::ScopedSubscription<> shopRequest_;
    engine::ScopedSubscription<> restartRequest_;

    static inline engine::Static<engine::Event<>> onWin_{};
    static inline engine::Static<engine::Event<>> onExit_{};
};

}  // namespace GameStates
