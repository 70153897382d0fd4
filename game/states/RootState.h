// The root of the state tree: created once by Initialize (or by the start-up hook when the
// GameStatesManager asset says so) and never left; it switches at once to the main game state.
#pragma once

#include <memory>

#include "game/flow/GameState.h"

namespace GameStates {

class RootState : public GameStateMachineCore::GameState<RootState> {
public:
    // Creates the root, keeps it as Instance and enters it.
    static void Initialize();
    // Start-up hook run after the first scene has loaded.
    static void AutoInitialize();

    void Enter() override;
    void GoToMainGameState();

private:
    static inline engine::Static<std::shared_ptr<RootState>> root_{};
};

}  // namespace GameStates
