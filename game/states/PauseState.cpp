#include "game/states/PauseState.h"

#include <memory>

#include "engine/audio/AudioService.h"
#include "engine/core/Time.h"
#include "game/states/SettingState.h"

namespace GameStates {

void PauseState::Enter() {
    GameState::Enter();
    timeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    SwitchState(std::make_shared<SettingState>([this] { Resume(); }));
}

void PauseState::Exit() {
    GameState::Exit();
    engine::Time::SetTimeScale(timeScale_);
    // Sound held when the window lost focus goes on with the game.
    if (engine::AudioSystem* audio = engine::AudioService::Find()) audio->SetPaused(false);
}

}  // namespace GameStates
