/*
 * Holds the settings as the pause's sub-state, so closing them calls Resume.
 */
#include "game/states/PauseState.h"

#include <memory>

#include "game/states/SettingState.h"

namespace GameStates {

void PauseState::Enter() {
    GameState::Enter();
    SwitchState(std::make_shared<SettingState>([this] { Resume(); }));
}

}  // namespace GameStates
