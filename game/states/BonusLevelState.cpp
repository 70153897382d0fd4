#include "game/states/BonusLevelState.h"

#include <memory>

#include "game/stages/StagesPalettesManager.h"
#include "game/states/PauseState.h"
#include "game/states/PlayingState.h"

namespace GameStates {

void BonusLevelState::Enter() {
    GameState::Enter();
    // The bonus level has its own look over whatever its scene's controller applied.
    if (StagesPalettesManager::IsInitialized()) {
        if (StagePreset* palette = StagesPalettesManager::Instance().bonusLevelPalette.Get()) {
            StagesPalettesManager::Apply(*palette);
        }
    }
    GoToPlaying();
}

void BonusLevelState::GoToPause() {
    SwitchState(std::make_shared<PauseState>([this] { GoToPlaying(); }));
}

void BonusLevelState::GoToPlaying() {
    SwitchState(std::make_shared<PlayingState>([this] { GoToPause(); }));
}

}  // namespace GameStates
