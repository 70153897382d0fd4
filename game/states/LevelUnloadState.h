// Unloads the scene under an id and calls back. Unlike the other states its Enter does not run
// the base step. Nothing in the flow creates it.
#pragma once

#include <string>

#include "game/flow/GameState.h"
#include "game/states/GameplayState.h"

namespace GameStates {

class LevelUnloadState : public GameStateMachineCore::GameState<LevelUnloadState> {
public:
    LevelUnloadState(std::string id, GameplayState* gameplayState,
                     GameStateMachineCore::StateCallback callback)
        : _gameplayState(gameplayState), _callback(std::move(callback)), _id(std::move(id)) {}

    void Enter() override;

private:
    void UnloadDone() { GameStateMachineCore::InvokeKeepingAlive(*this, _callback); }
    GameplayState* _gameplayState;
    GameStateMachineCore::StateCallback _callback;
    std::string _id;
};

}  // namespace GameStates
