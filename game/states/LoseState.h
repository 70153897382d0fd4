// A lost level: records the loss, shows the lose screen and the level strip, and turns the
// screen's buttons into the callbacks it was made with. May hold the shop.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Statics.h"
#include "game/flow/GameState.h"

namespace GameStates {

class LoseState : public GameStateMachineCore::GameState<LoseState> {
public:
    LoseState(int levelIndex, GameStateMachineCore::StateCallback restart,
              GameStateMachineCore::StateCallback backToMenu,
              GameStateMachineCore::StateCallback skip)
        : levelIndex_(levelIndex),
          restart_(std::move(restart)),
          backToMenu_(std::move(backToMenu)),
          skip_(std::move(skip)) {}

    // Raised as the last step of entering, and while leaving.
    static engine::Event<>& OnLose() { return *onLose_; }
    static engine::Event<>& OnExit() { return *onExit_; }

    void Enter() override;
    void Exit() override;

    // The lose screen's replay, skip and menu requests.
    void Replay() { GameStateMachineCore::InvokeKeepingAlive(*this, restart_); }
    void Skip() { GameStateMachineCore::InvokeKeepingAlive(*this, skip_); }
    void Menu() { GameStateMachineCore::InvokeKeepingAlive(*this, backToMenu_); }
    void OnShopRequest();
    [[nodiscard]] int LevelIndex() const { return levelIndex_; }

protected:
    int levelIndex_;
    GameStateMachineCore::StateCallback restart_;
    GameStateMachineCore::StateCallback backToMenu_;
    GameStateMachineCore::StateCallback skip_;

private:
    engine::ScopedSubscription<> replayRequest_;
    engine::ScopedSubscription<> skipRequest_;
    engine::ScopedSubscription<> menuRequest_;
    engine::ScopedSubscription<> shopRequest_;

    static inline engine::Static<engine::Event<>> onLose_{};
    static inline engine::Static<engine::Event<>> onExit_{};
};

}  // namespace GameStates
