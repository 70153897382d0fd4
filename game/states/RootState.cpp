/*
 * Creates the root and starts the flow, which runs on from Enter into a new MainGameState.
 */
#include "game/states/RootState.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/states/MainGameState.h"

namespace GameStates {

using GameStateMachineCore::GameStatesManager;

void RootState::Initialize() {
    // Stored before Enter, so the root is already owned while its sub-states are built.
    root_ = std::make_shared<RootState>();
    (*root_)->Enter();
}

void RootState::AutoInitialize() {
    if (GameStatesManager::AutoInitialize()) Initialize();
}

void RootState::Enter() {
    GameState::Enter();
    engine::Log::Info("Root State");
    GoToMainGameState();
}

void RootState::GoToMainGameState() {
    SwitchState(std::make_shared<MainGameState>());
}

}  // namespace GameStates
