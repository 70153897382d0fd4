#include "game/states/PlayingState.h"

#include <memory>

#include "engine/audio/AudioService.h"
#include "engine/platform/Platform.h"

namespace GameStates {

void PlayingState::Enter() {
    GameState::Enter();
    // Focus coming back changes nothing: the pause lasts until the player resumes. The state
    // may be dropped while the event is raised, so it is reached through a weak reference.
    std::weak_ptr<GameStateMachineCore::BaseGameState> weak = weak_from_this();
    focusChanged_ = {engine::Platform::OnFocusChanged(), [weak](bool focused) {
                         if (focused) return;
                         auto alive = weak.lock();
                         if (!alive) return;
                         // The sound waits with the game; the pause state lets it go on.
                         if (engine::AudioSystem* audio = engine::AudioService::Find())
                             audio->SetPaused(true);
                         static_cast<PlayingState&>(*alive).Pause();
                     }};
}

void PlayingState::Exit() {
    focusChanged_.Reset();
    GameState::Exit();
}

}  // namespace GameStates
