// A level being played: playing or paused below it, then a win or a lose state.
#pragma once

#include "game/flow/GameState.h"
#include "game/states/MainGameState.h"

namespace GameStates {

class GameplayState : public GameStateMachineCore::GameState<GameplayState> {
public:
    GameplayState(MainGameState& mainGameState, bool isBossLevel)
        : _mainGameState(&mainGameState), _isBossLevel(isBossLevel) {}

    void Enter() override;
    void GoToPause();
    void GoToPlaying();
    [[nodiscard]] bool IsBossLevel() const { return _isBossLevel; }
    [[nodiscard]] std::string Describe() const override {
        return _isBossLevel ? ShortName() + "(boss)" : ShortName();
    }
    [[nodiscard]] MainGameState& Main() const { return *_mainGameState; }

private:
    MainGameState* _mainGameState;
    bool _isBossLevel;
};

}  // namespace GameStates
