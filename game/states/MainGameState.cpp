/*
 * Chooses the next scene from the saved level index and switches the sub-state to match. A due
 * bonus level takes precedence over an ordinary level, and over the menu when that is asked to
 * load a scene. Where a scene is needed, a SceneLoadState comes first and its callback creates the
 * state that uses the scene. The save file therefore has to be read before any of these choices.
 */
#include "game/states/MainGameState.h"

#include <memory>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/flow/ScenesManager.h"
#include "game/saving/GameDataManager.h"
#include "game/states/BonusLevelState.h"
#include "game/states/GameplayState.h"
#include "game/states/MainMenuState.h"
#include "game/states/SceneLoadState.h"
#include "game/ui/canvas/BossLevel.h"
#include "game/ui/canvas/Main.h"
#include "game/ui/canvas/ScreenTransition.h"

namespace GameStates {

using UI::Canvas::ScreenTransition;

void MainGameState::Enter() {
    GameState::Enter();
    // The game's start: nothing is on screen yet for the curtain to cover, so it starts closed
    // and the interface loads behind it at once.
    ScreenTransition::Initialize();
    SwitchState(std::make_shared<SceneLoadState>(ScenesManager::Instance().canvas, "UI", false,
                                                 [this] { OnCanvasSceneLoadDone(); }));
}

void MainGameState::Exit() {
    GameState::Exit();
    UI::Canvas::Main::Close();
}

void MainGameState::OnCanvasSceneLoadDone() {
    GameDataManager::SetIsAutoSaveEnabled(true);
    GameDataManager::Load();
    // Reads the index that Load has just restored, so it cannot move above that call.
    if (GameDataManager::CurrentLevel() != 0) {
        GoToMainMenu(true);
    } else {
        engine::Log::Info("First time autoplay");
        GoToGameplay(true);
    }
    UI::Canvas::Main::Open();
}

// If the last played bonus is 5 and the current index is a bonus index of 10, the bonus is due.
// Once 10 is stored, 10 < 10 fails, which keeps the bonus level's own exits from leading straight
// back into it.
bool MainGameState::ShouldLoadBonusLevel() {
    const int current = GameDataManager::CurrentLevel();
    return GeneralGameplayManager::IsBonusLevel(current) &&
           GameDataManager::CurrentBonusLevel() < current &&
           !GeneralGameplayManager::Instance().isRecordingVideo;
}

void MainGameState::GoToMainMenu(bool loadScene) {
    if (!loadScene) {
        GoToMainMenu();
    } else if (ShouldLoadBonusLevel()) {
        GoToBonusLevel();
    } else {
        SwitchState(std::make_shared<SceneLoadState>(GameDataManager::CurrentLevel(), true,
                                                     [this] { GoToMainMenu(); }));
    }
}

void MainGameState::GoToMainMenu() {
    SwitchState(std::make_shared<MainMenuState>(*this));
}

void MainGameState::GoToGameplay(bool loadLevel) {
    if (ShouldLoadBonusLevel()) {
        GoToBonusLevel();
        return;
    }
    const int current = GameDataManager::CurrentLevel();
    // The boss test takes the level number counted from one: index 9 asks about level 10. Index 0
    // never gets the offer.
    if (current != 0 && GeneralGameplayManager::IsBossLevel(current + 1)) {
        UI::Canvas::BossLevel* offer = UI::Canvas::BossLevel::Instance();
        if (!offer)
            throw engine::GameError("MainGameState: no BossLevel screen in the interface scene");
        // The switch waits for the answer, which arrives as isBossLevel; a refusal plays the same
        // index as an ordinary level.
        offer->Initialize(
            [this, loadLevel](bool isBossLevel) { ContinueToGameplay(loadLevel, isBossLevel); });
        UI::Canvas::BossLevel::Open();
        return;
    }
    ContinueToGameplay(loadLevel, false);
}

void MainGameState::ContinueToGameplay(bool loadLevel, bool isBossLevel) {
    if (loadLevel) {
        SwitchState(std::make_shared<SceneLoadState>(
            GameDataManager::CurrentLevel(), true, [this, isBossLevel] {
                SwitchState(std::make_shared<GameplayState>(*this, isBossLevel));
            }));
    } else {
        SwitchState(std::make_shared<GameplayState>(*this, isBossLevel));
    }
}

void MainGameState::GoToBonusLevel() {
    engine::Log::Info(std::to_string(GameDataManager::CurrentLevel()) + " is Bonus Level");
    // Bonus levels come every bonusLevelCycle indices; each one in turn takes the next variant.
    const int cycle = GeneralGameplayManager::Instance().bonusLevelCycle;
    // With a cycle of 5, index 5 gives 1 and index 10 gives 2. A cycle of 0 or less gives 0 and
    // avoids dividing by zero.
    const int bonusNumber = cycle > 0 ? GameDataManager::CurrentLevel() / cycle : 0;
    SwitchState(std::make_shared<SceneLoadState>(
        ScenesManager::Instance().GetBonusLevelPath(bonusNumber), SceneLoadState::LevelSceneId,
        true, [this] {
            // Both exits ask for a scene load, because the bonus scene was loaded instead of the
            // current level's.
            SwitchState(std::make_shared<BonusLevelState>([this] { GoToMainMenu(true); },
                                                          [this] { GoToGameplay(true); }));
        }));
}

}  // namespace GameStates
