// Scene components that start the flow by hand (when the GameStatesManager asset does not) and
// that hold a state for inspection.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/flow/BaseGameState.h"
#include "game/flow/states/RootState.h"

class RootStateInitializer : public engine::Component {
protected:
    void Start() override { GameStates::RootState::Initialize(); }
};

class GameStateProxy : public engine::Component {
public:
    void Initialize(std::shared_ptr<GameStateMachineCore::BaseGameState> state) {
        GameState = std::move(state);
    }
    std::shared_ptr<GameStateMachineCore::BaseGameState> GameState;
};
