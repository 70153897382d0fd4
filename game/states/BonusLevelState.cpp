/*
 * Alternates between two sub-states that each carry a callback to the other, beginning with
 * playing once the base state has been entered.
 */
#include "game/states/BonusLevelState.h"

#include <memory>

#include "game/states/PauseState.h"
#include "game/states/PlayingState.h"

namespace GameStates {

void BonusLevelState::Enter() {
    GameState::Enter();
    GoToPlaying();
}

void BonusLevelState::GoToPause() {
    SwitchState(std::make_shared<PauseState>([this] { GoToPlaying(); }));
}

void BonusLevelState::GoToPlaying() {
    SwitchState(std::make_shared<PlayingState>([this] { GoToPause(); }));
}

}  // namespace GameStates
