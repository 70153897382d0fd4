/*
 * Answers questions about the current level from the saved data and the tunables, and fetches the
 * end states' events from the state base's per-type statics.
 */
#include "game/gameplay/GameplayEvents.h"

#include "game/flow/GameState.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/saving/GameDataManager.h"

int GameplayEvents::ActiveLevelIndex() {
    return GameDataManager::CurrentLevel();
}

bool GameplayEvents::IsTutorialLevel() {
    const auto& tunables = GeneralGameplayManager::Instance();
    // With a count of 3, indices 0 to 2 are tutorials and 3 is not.
    return ActiveLevelIndex() < tunables.tutorialLevelsCount && !tunables.isRecordingVideo;
}

namespace GameStates {
// Bare declarations suffice, as the types serve only as template arguments here.
class WinState;
class LoseState;
}  // namespace GameStates

engine::Event<>& GameplayEvents::OnWin() {
    return GameStateMachineCore::GameState<GameStates::WinState>::OnPostEnter();
}

engine::Event<>& GameplayEvents::OnWinExit() {
    return GameStateMachineCore::GameState<GameStates::WinState>::OnPreExit();
}

engine::Event<>& GameplayEvents::OnLose() {
    return GameStateMachineCore::GameState<GameStates::LoseState>::OnPostEnter();
}
