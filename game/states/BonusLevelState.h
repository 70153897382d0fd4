// The bonus level against a timer: playing or paused below it, then the win state.
#pragma once

#include "game/flow/GameState.h"

namespace GameStates {

class BonusLevelState : public GameStateMachineCore::GameState<BonusLevelState> {
public:
    BonusLevelState(GameStateMachineCore::StateCallback menu,
                    GameStateMachineCore::StateCallback next)
        : _menu(std::move(menu)), _next(std::move(next)) {}

    void Enter() override;
    void GoToPause();
    void GoToPlaying();

protected:
    GameStateMachineCore::StateCallback _menu;
    GameStateMachineCore::StateCallback _next;
};

}  // namespace GameStates
