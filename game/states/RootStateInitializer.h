// A scene component that starts the flow by hand, for builds whose GameStatesManager asset does
// not start the root state by itself.
#pragma once

#include "engine/core/Component.h"
#include "game/states/RootState.h"

class RootStateInitializer : public engine::Component {
protected:
    void Start() override { GameStates::RootState::Initialize(); }
};
