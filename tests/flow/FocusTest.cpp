// Losing the window's focus: in a level the game pauses with the settings open, game time stands
// still and the sound is held, and it stays so when focus returns until the player closes the settings; the menus do
// not react.
#include "engine/audio/AudioService.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "game/states/MainMenuState.h"
#include "game/states/PauseState.h"
#include "game/states/PlayingState.h"
#include "game/states/SettingState.h"
#include "game/ui/canvas/Settings.h"
#include "tests/support/GameInProcess.h"
#include "tests/support/TutorialMessage.h"

namespace {

using GameStates::PauseState;
using GameStates::PlayingState;
using GameStates::SettingState;

class Focus : public GameInProcess {};

TEST_F(Focus, LosingItInALevelPausesWithTheSettingsUntilThePlayerClosesThem) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return PlayingState::Instance() != nullptr; }));
    ASSERT_TRUE(DismissTutorialMessage(engine));
    Run(0.5f);

    engine::Platform::OnFocusChanged().Invoke(false);
    EXPECT_FALSE(PlayingState::Instance());
    EXPECT_TRUE(PauseState::Instance());
    EXPECT_TRUE(SettingState::Instance());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(engine::AudioService::Get().IsPaused());
    const double paused = engine.time().time;
    Run(1);
    engine::Platform::OnFocusChanged().Invoke(true);
    Run(1);
    EXPECT_TRUE(PauseState::Instance()) << "focus coming back does not resume";
    EXPECT_EQ(engine.time().time, paused) << "game time stood still";

    UI::Canvas::Settings::OnCloseRequest().Invoke();  // the player closes the settings
    Run(0.5f);
    EXPECT_TRUE(PlayingState::Instance());
    EXPECT_FALSE(PauseState::Instance());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(engine::AudioService::Get().IsPaused());
    EXPECT_GT(engine.time().time, paused);
}

TEST_F(Focus, LosingItInTheMainMenuChangesNothing) {
    Boot();
    ReachMenuAt(0);
    engine::Platform::OnFocusChanged().Invoke(false);
    Run(0.5f);
    engine::Platform::OnFocusChanged().Invoke(true);
    EXPECT_TRUE(GameStates::MainMenuState::Instance());
    EXPECT_FALSE(PauseState::Instance());
    EXPECT_FALSE(SettingState::Instance());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(engine::AudioService::Get().IsPaused());
}

}  // namespace
