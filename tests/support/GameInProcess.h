// The whole game on its real content, in this process: boot from the first scene into a data
// folder of its own, step 1/60 s frames, and reach the main menu over a chosen level. For tests
// that need a real level (its objects, content and physics) rather than a fixture.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/saving/GameDataManager.h"
#include "game/states/GameplayState.h"
#include "game/states/MainGameState.h"
#include "game/states/MainMenuState.h"
#include "game/ui/canvas/MainMenu.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

// Steps `engine` by 1/60 s frames until `done` holds or `seconds` of frames have run; whether it
// held.
inline bool RunFramesUntil(engine::Engine& engine, const std::function<bool()>& done,
                           float seconds = 20) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        engine.Step(1.0f / 60);
    }
    return done();
}

class GameInProcess : public ::testing::Test {
protected:
    testsupport::QuietConsole quiet_;

    // `beforeFirstFrame` runs once the settings assets are live and before any scene plays.
    void Boot(const std::function<void()>& beforeFirstFrame = nullptr) {
        app::SetUpGame(engine, BRISKO_CONTENT_DIR, folder.Path());
        engine.Boot(app::FirstScenePath());
        if (beforeFirstFrame) beforeFirstFrame();
    }
    // Steps frames until `done` holds or `seconds` of frames have run.
    bool RunUntil(const std::function<bool()>& done, float seconds = 20) {
        return RunFramesUntil(engine, done, seconds);
    }
    void Run(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60), 1.0f / 60); }
    // From the first start's level: the saved level moved on by `index`, then the main menu
    // over that level.
    void ReachMenuAt(int index) {
        ASSERT_TRUE(RunUntil([] { return GameStates::GameplayState::Instance() != nullptr; }));
        for (int i = 0; i < index; ++i) GameDataManager::AdvanceLevel();
        GameStates::MainGameState::Instance()->GoToMainMenu(true);
        ASSERT_TRUE(RunUntil([] { return GameStates::MainMenuState::Instance() != nullptr; }));
    }
    // Boots, reaches the menu over level `index` and plays it: the level's gameplay state is up.
    void PlayLevelAt(int index) {
        Boot();
        ReachMenuAt(index);
        UI::Canvas::MainMenu::Instance()->PlayButtonPressed();
        ASSERT_TRUE(RunUntil([] { return GameStates::GameplayState::Instance() != nullptr; }));
    }

    TempFolder folder;
    engine::Engine engine;
};
