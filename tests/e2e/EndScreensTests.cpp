// End-to-end runs around a level's end: a won level is recorded and moves the saved level on,
// the bonus level is played once and ends in a win that leads to the next ordinary level, and
// each button of the win screen leads where it says.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/RunBrisko.h"

namespace {

using namespace e2e;

constexpr const char* kPlay = "Canvas/MainMenu/MainContainer/PlayButton";
constexpr const char* kWin = "Canvas/Win/MainContainer/";

// From the menu over a saved level into play, then Space wins it.
std::string WinFromTheMenu() {
    return std::string("wait-until-state MainMenuState 20\nwait 0.5\nclick ") + kPlay +
           "\nwait-until-state PlayingState 10\nkey-press space\nwait-until-state WinState 5\n"
           "wait 0.5\n";
}

TEST(EndScreens, WinningSendsCompleteWithTheCoinsAndAdvancesTheSavedLevel) {
    TempDir dir;
    WriteSave(dir, LevelSave(3, 6));
    const auto r = RunSeededScript(dir, WinFromTheMenu() + "dump-objects ReplayButton\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    const std::string events = ReadAll(dir.path() / "events.jsonl");
    EXPECT_NE(events.find(R"("status":"complete","progression01":"Level_0004","score":0)"),
              std::string::npos)
        << events;
    EXPECT_NE(SavedDocument(dir).find("\"CurrentLevel\": 4"), std::string::npos)
        << SavedDocument(dir);
    // An ordinary level can be played again from the win screen.
    EXPECT_GE(IndexOf(r.OutLines(),
                      std::string("object: Interface:") + kWin + "ReplayButton active=true"),
              0)
        << r.out;
}

TEST(EndScreens, TheBonusLevelIsPlayedOnceAndLeadsToTheNextOrdinaryLevel) {
    TempDir dir;
    WriteSave(dir, LevelSave(6, 1));  // index 6 is a bonus index not played yet
    const auto r =
        RunSeededScript(dir, std::string("wait-until-state BonusLevelState 20\nwait 1\n"
                                         "key-press space\nwait-until-state WinState 5\nwait 0.5\n"
                                         "dump-states\ndump-objects ReplayButton\nclick ") +
                                 kWin + "ContinueButton\nwait-until-state PlayingState 20\n" +
                                 "dump-states\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    const auto lines = r.OutLines();
    EXPECT_GE(IndexOf(lines, "Bonus level started"), 0) << r.out;
    const int won = IndexOf(lines, "states: WinState(bonus) BonusLevelState MainGameState");
    EXPECT_GE(won, 0) << r.out;
    // No replay after a bonus level.
    EXPECT_GE(
        IndexOf(lines, std::string("object: Interface:") + kWin + "ReplayButton active=false"), 0)
        << r.out;
    EXPECT_GT(IndexOf(lines, "states: PlayingState GameplayState MainGameState", won), won)
        << r.out;
    EXPECT_EQ(IndexOf(lines, "is Bonus Level", IndexOf(lines, "Bonus level started") + 1), -1)
        << "the bonus level of index 6 is played once\n"
        << r.out;
    const std::string events = ReadAll(dir.path() / "events.jsonl");
    for (const char* expected :
         {R"("status":"start","progression01":"Level_0006_bonus")",
          R"("status":"complete","progression01":"Level_0006_bonus","score":0)",
          R"("status":"start","progression01":"Level_0007")"}) {
        EXPECT_NE(events.find(expected), std::string::npos) << expected << "\n" << events;
    }
    const std::string saved = SavedDocument(dir);
    EXPECT_NE(saved.find("\"CurrentLevel\": 6"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"CurrentBonusLevel\": 6"), std::string::npos) << saved;
}

TEST(EndScreens, EachWinScreenButtonLeadsWhereItSays) {
    // Each case waits for a state that is not on the stack while the win screen shows.
    struct Case {
        const char* button;
        const char* state;
        const char* after;  // the state line once there
    } cases[] = {
        {"ContinueButton", "PlayingState", "states: PlayingState GameplayState MainGameState"},
        {"ReplayButton", "PlayingState", "states: PlayingState GameplayState MainGameState"},
        {"MenuButton", "MainMenuState", "states: MainMenuState MainGameState"},
        {"ShopButton", "ShopState", "states: ShopState WinState GameplayState"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteSave(dir, LevelSave(2, 1));  // the next level, index 3, is an ordinary one
        const auto r = RunSeededScript(dir, WinFromTheMenu() + "click " + kWin + c.button +
                                                "\nwait-until-state " + c.state +
                                                " 20\ndump-states\n"
                                                "quit\n");
        ASSERT_EQ(r.exitCode, 0) << c.button << ": " << r.err << r.out;
        const auto lines = r.OutLines();
        EXPECT_GE(IndexOf(lines, c.after), 0) << c.button << "\n" << r.out;
        if (std::string(c.state) == "PlayingState") {
            // The saved level moved on with the win: index 3 is loaded and started.
            EXPECT_GE(IndexOf(lines, "Gameplay started > Level 3"), 0) << c.button << "\n" << r.out;
        }
    }
}

}  // namespace
