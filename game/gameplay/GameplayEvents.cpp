#include "game/gameplay/GameplayEvents.h"

#include "game/flow/GeneralGameplayManager.h"
#include "game/progression/saving/GameDataManager.h"

int GameplayEvents::ActiveLevelIndex() {
    return GameDataManager::CurrentLevel();
}

bool GameplayEvents::IsTutorialLevel() {
    const auto& tunables = GeneralGameplayManager::Instance();
    return ActiveLevelIndex() < tunables.tutorialLevelsCount && !tunables.isRecordingVideo;
}
