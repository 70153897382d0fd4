#include "game/states/GameplayState.h"

#include <memory>

#include "game/states/PauseState.h"
#include "game/states/PlayingState.h"

namespace GameStates {

void GameplayState::Enter() {
    GameState::Enter();
    GoToPlaying();
}

void GameplayState::GoToPause() {
    SwitchState(std::make_shared<PauseState>([this] { GoToPlaying(); }));
}

void GameplayState::GoToPlaying() {
    SwitchState(std::make_shared<PlayingState>([this] { GoToPause(); }));
}

}  // namespace GameStates
