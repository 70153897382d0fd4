// A scene component that holds a game state, for inspection. Nothing in the flow creates one.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/flow/BaseGameState.h"

class GameStateProxy : public engine::Component {
public:
    void Initialize(std::shared_ptr<GameStateMachineCore::BaseGameState> state) {
        GameState = std::move(state);
    }
    std::shared_ptr<GameStateMachineCore::BaseGameState> GameState;
};
