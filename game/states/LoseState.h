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
        : _levelIndex(levelIndex),
          _restart(std::move(restart)),
          _backToMenu(std::move(backToMenu)),
          _skip(std::move(skip)) {}

    // Raised as the last step of entering, and while leaving.
    static engine::Event<>& OnLose() { return *_onLose; }
    static engine::Event<>& OnExit() { return *_onExit; }

    void Enter() override;
    void Exit() override;

    // The lose screen's replay, skip and menu requests.
    void Replay() { GameStateMachineCore::InvokeKeepingAlive(*this, _restart); }
    void Skip() { GameStateMachineCore::InvokeKeepingAlive(*this, _skip); }
    void Menu() { GameStateMachineCore::InvokeKeepingAlive(*this, _backToMenu); }
    void OnShopRequest();
    [[nodiscard]] int LevelIndex() const { return _levelIndex; }

protected:
    int _levelIndex;
    GameStateMachineCore::StateCallback _restart;
    GameStateMachineCore::StateCallback _backToMenu;
    GameStateMachineCore::StateCallback _skip;

private:
    engine::ScopedSubscription<> _replayRequest;
    engine::ScopedSubscription<> _skipRequest;
    engine::ScopedSubscription<> _menuRequest;
    engine::ScopedSubscription<> _shopRequest;

    static inline engine::Static<engine::Event<>> _onLose{};
    static inline engine::Static<engine::Event<>> _onExit{};
};

}  // namespace GameStates
