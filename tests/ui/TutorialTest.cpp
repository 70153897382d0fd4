// The tutorial on the real game: the first level's message (game time standing still), the
// joystick hint of every level, the search and release hints of the first levels, and what
// a level that ends or is left under the tutorial must not leave behind.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/characters/JoystickManager.h"
#include "game/characters/Player.h"
#include "game/states/GameplayState.h"
#include "game/states/WinState.h"
#include "game/ui/canvas/MainMenu.h"
#include "game/ui/canvas/Tutorial.h"
#include "tests/support/GameInProcess.h"
#include "tests/support/TutorialMessage.h"

namespace {

using UI::Canvas::Tutorial;

// Runs the tutorial inside the whole game: a test boots it or jumps to a level, lets it run, then
// raises the events that play would raise and checks which hints are visible. A hint counts as
// shown only if it is set and active together with its parents, so one under a closed screen is
// hidden. Screen() dereferences the instance unchecked, which is why the waits test
// Tutorial::Instance() before they use it.
class TutorialTest : public GameInProcess {
protected:
    static Tutorial& Screen() { return *Tutorial::Instance(); }
    static bool Shown(const engine::Ref<engine::GameObject>& hint) {
        return hint && hint->activeInHierarchy();
    }
    static void MoveJoystick() {
        JoystickManager::Instance()->OnJoystickMove.Invoke(engine::Vector3{1, 0, 0});
    }
};

TEST_F(TutorialTest, AFreshStartHoldsTheFirstLevelUnderItsMessageThenShowsTheJoystickHint) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return Tutorial::Instance() && Screen().MessageOpen(); }, 5));
    EXPECT_EQ(engine::Time::timeScale(), 0) << "game time stands still under the message";
    Run(2);
    EXPECT_TRUE(Screen().MessageOpen()) << "the message waits for the player";
    ASSERT_TRUE(DismissTutorialMessage(engine));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Run(1.5f);
    EXPECT_TRUE(Shown(Screen().joystickTutorial));
    // The hint must go during the event itself, as no frame runs before the next check.
    MoveJoystick();
    EXPECT_FALSE(Shown(Screen().joystickTutorial));
}

TEST_F(TutorialTest, ALaterLevelShowsOnlyTheJoystickHintUntilTheFirstMove) {
    PlayLevelAt(3);
    Run(1.5f);
    EXPECT_FALSE(Screen().MessageOpen());
    EXPECT_TRUE(Shown(Screen().joystickTutorial));
    MoveJoystick();
    Run(1);
    EXPECT_FALSE(Shown(Screen().joystickTutorial));
    EXPECT_FALSE(Screen().gameObject().activeSelf()) << "the screen closed";
    EXPECT_FALSE(Player::Instance()->OnTargetOnRange) << "no release hint past the second level";
}

TEST_F(TutorialTest, TheFirstLevelFollowsTheViewAndTheShotAfterTheReleaseHintClosesIt) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return Tutorial::Instance() && Screen().MessageOpen(); }, 5));
    ASSERT_TRUE(DismissTutorialMessage(engine));
    Run(1.5f);
    MoveJoystick();
    Player& player = *Player::Instance();
    // Both callbacks are called directly below, so the test stops here if the tutorial has not set
    // them.
    ASSERT_TRUE(player.OnTargetOnRange && player.OnTargetsOutOfRange);
    player.OnTargetsOutOfRange();  // holding the ball, nobody in view
    EXPECT_TRUE(Shown(Screen().searchTutorial));
    EXPECT_FALSE(Shown(Screen().releaseTutorial));
    // Repeated reports must leave the release hint up, just as a single one would.
    for (int i = 0; i < 5; ++i) player.OnTargetOnRange();  // reported at every look
    Run(0.5f);
    EXPECT_TRUE(Shown(Screen().releaseTutorial));
    EXPECT_FALSE(Shown(Screen().searchTutorial));
    Player::OnShootBall().Invoke();
    Run(1);
    EXPECT_FALSE(Screen().gameObject().activeSelf()) << "the first shot closed it";
    EXPECT_FALSE(Shown(Screen().releaseTutorial));
    // Closing also clears the callback, so the player no longer calls into a tutorial that has
    // ended.
    EXPECT_FALSE(player.OnTargetsOutOfRange);
}

TEST_F(TutorialTest, AWinBeforeTheMessageLeavesNothingToOpenOverTheEndScreen) {
    Boot();
    // Waits only for the gameplay state and not for the message, so that the win comes first.
    ASSERT_TRUE(RunUntil([] { return GameStates::GameplayState::Instance() != nullptr; }));
    GameStates::GameplayState::Instance()->GoToWin();
    Run(3);
    EXPECT_FALSE(Screen().MessageOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Shown(Screen().joystickTutorial));
}

TEST_F(TutorialTest, LeavingTheLevelUnderTheMessageClosesItAndTimeRunsAgain) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return Tutorial::Instance() && Screen().MessageOpen(); }, 5));
    GameStates::GameplayState::Instance()->BackToMainMenu();
    Run(2);
    EXPECT_FALSE(Screen().MessageOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The hint is up 1.5 after a normal dismissal in the first test, so this further wait leaves
    // ample time for a wrongly opened one to appear.
    Run(2);
    EXPECT_FALSE(Shown(Screen().joystickTutorial)) << "closing the message opened nothing";
}

}  // namespace
