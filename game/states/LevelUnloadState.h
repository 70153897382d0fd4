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
        : gameplayState_(gameplayState), callback_(std::move(callback)), id_(std::move(id)) {}

    void Enter() override;

private:
    void UnloadDone() { GameStateMachineCore::InvokeKeepingAlive(*this, callback_); }
    GameplayState* gameplayState_;
    GameStateMachineCore::StateCallback callback_;
    std::string id_;
};

}  // namespace GameStates
