// End-to-end runs of the flow from start-up through the menus into a level: the binary, headless,
// driven by automation scripts, checked through its log, its state dumps and its save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/RunBrisko.h"

namespace {

using namespace e2e;

// Object paths from the canvas root down, as the scripts' `click` takes them. They must match the
// names in the scenes: a click that cannot be made ends the run with exit code 3, not 0.
constexpr const char* kPlay = "Canvas/MainMenu/MainContainer/PlayButton";
constexpr const char* kShop = "Canvas/MainMenu/MainContainer/ShopButton";
constexpr const char* kShopBack = "Canvas/Shop/MainContainer/BackButton";
constexpr const char* kSettings = "OverlayCanvas/Main/MainContainer/SettingsButton";
constexpr const char* kSettingsClose = "Canvas/Settings/MainContainer/Panel/CloseButton";
constexpr const char* kAccept = "Canvas/BossLevel/MainContainer/Panel/AcceptButton";
constexpr const char* kCancel = "Canvas/BossLevel/MainContainer/Panel/CancelButton";

TEST(Flow, FreshDataFolderPlaysLevelZeroWithoutTheMenu) {
    TempDir dir;
    // `wait-until-state` gives up at its limit and fails the run, so exit code 0 already proves
    // that the state was entered.
    const auto r = RunScript(dir, "wait-until-state GameplayState 20\ndump-states\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.OutLines();
    const int autoplay = IndexOf(lines, "First time autoplay");
    ASSERT_GE(autoplay, 0) << r.out;
    // The search starts at the autoplay line and gives -1 for no match, so this one comparison
    // fails both when the load is absent and when it came only earlier.
    EXPECT_GT(IndexOf(lines, "Load:scenes/levels/Level01", autoplay), autoplay);
    // The dump lists the active states from the innermost out to RootState.
    EXPECT_GE(IndexOf(lines, "states: PlayingState GameplayState MainGameState RootState"), 0)
        << r.out;
    EXPECT_EQ(IndexOf(lines, "MainMenuState"), -1) << "no menu on a first start";
}

TEST(Flow, SavedLevelOpensTheMenuOverItsScene) {
    TempDir dir;
    WriteSave(dir, LevelSave(3));
    const auto r = RunScript(dir, "wait-until-state MainMenuState 20\ndump-states\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.OutLines();
    EXPECT_EQ(IndexOf(lines, "First time autoplay"), -1);
    EXPECT_GE(IndexOf(lines, "Load:scenes/levels/Level04"), 0) << r.out;  // index 3
    EXPECT_GE(IndexOf(lines, "states: MainMenuState MainGameState RootState"), 0) << r.out;
}

TEST(Flow, BossOfferDecidesTheKindOfLevel) {
    // The two expectations differ only after "GameplayState": a boss level prints "(boss)"
    // directly behind it, so the cancel case names the next state, MainGameState, to rule a boss
    // level out.
    struct Case {
        const char* button;
        const char* gameplay;
    } cases[] = {{kAccept, "GameplayState(boss)"}, {kCancel, "GameplayState MainGameState"}};
    for (const auto& c : cases) {
        TempDir dir;
        WriteSave(dir, LevelSave(4));  // the coming level, number 5, is a boss level
        // Two dumps are taken, one while the offer is open and one after the answer has led into
        // the level. The asserts below tell them apart by their order.
        const auto r =
            RunScript(dir, std::string("wait-until-state MainMenuState 20\nwait 0.5\nclick ") +
                               kPlay + "\nwait 0.5\ndump-states\nclick " + c.button +
                               "\nwait-until-state GameplayState 5\ndump-states\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << c.button << ": " << r.err;
        const auto lines = r.OutLines();
        // The offer holds the level back until it is answered.
        const int beforeAnswer = IndexOf(lines, "states: MainMenuState");
        ASSERT_GE(beforeAnswer, 0) << r.out;
        // Starting from the first dump means that only a state reached after the answer can match.
        EXPECT_GE(IndexOf(lines, std::string("states: PlayingState ") + c.gameplay, beforeAnswer),
                  0)
            << c.button << "\n"
            << r.out;
    }
}

TEST(Flow, BonusIndexLoadsTheBonusSceneOnce) {
    TempDir dir;
    WriteSave(dir, LevelSave(1, 0));
    const auto r = RunScript(dir, "wait-until-state BonusLevelState 20\ndump-states\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.OutLines();
    // The number in this log line is the saved level index. The bonus scene has to be loaded after
    // it.
    const int bonus = IndexOf(lines, "1 is Bonus Level");
    ASSERT_GE(bonus, 0) << r.out;
    EXPECT_GT(IndexOf(lines, "Load:scenes/levels/Bonus", bonus), bonus);
    EXPECT_GE(IndexOf(lines, "states: PlayingState BonusLevelState MainGameState RootState"), 0)
        << r.out;
}

TEST(Flow, SettingsButtonTwiceOpensOneSettingsStateAndClosingSaves) {
    TempDir dir;
    WriteSave(dir, LevelSave(3));
    // The two clicks have no wait between them, so the second press follows before the settings
    // have had time to settle.
    const auto r =
        RunScript(dir, std::string("wait-until-state MainMenuState 20\nwait 0.5\nclick ") +
                           kSettings + "\nclick " + kSettings + "\nwait 0.5\ndump-states\nclick " +
                           kSettingsClose + "\nwait 0.5\ndump-states\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.OutLines();
    // Matching from "states:" through MainMenuState proves there is a single settings state: a
    // second one on top would read "SettingState SettingState MainMenuState" and not match.
    const int open = IndexOf(lines, "states: SettingState MainMenuState MainGameState RootState");
    ASSERT_GE(open, 0) << r.out;
    // Searching from the dump with the open settings leaves out any save logged before it, so the
    // match belongs to the closing.
    const int saved = IndexOf(lines, "File saved at:", open);
    EXPECT_GT(saved, open) << "closing the settings saves\n" << r.out;
    EXPECT_GT(IndexOf(lines, "states: MainMenuState MainGameState RootState", open), open);
}

// The shop may replace the open settings (its button stays pressable under them); back from
// the shop, the settings button opens the settings again.
TEST(Flow, SettingsOpenAgainAfterTheShopReplacedThem) {
    TempDir dir;
    WriteSave(dir, LevelSave(3));
    const auto r = RunScript(
        dir, std::string("wait-until-state MainMenuState 20\nwait 0.5\nclick ") + kSettings +
                 "\nwait 0.6\nclick " + kShop + "\nwait 1\ndump-states\nclick " + kShopBack +
                 "\nwait 1\nclick " + kSettings + "\nwait 0.6\ndump-states\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.OutLines();
    // ShopState directly before MainMenuState shows that the settings have left the stack; had
    // they stayed under the shop, SettingState would stand between the two.
    const int shop = IndexOf(lines, "states: ShopState MainMenuState");
    ASSERT_GE(shop, 0) << r.out;
    EXPECT_GT(IndexOf(lines, "states: SettingState MainMenuState MainGameState RootState", shop),
              shop)
        << r.out;
}

TEST(Flow, ShopHidesTheMenuAndLeavingShowsItAgain) {
    // Two folders with equal saves, because the second run ends at its failing click and must not
    // start from what the first run left behind.
    TempDir shown, hidden;
    WriteSave(shown, LevelSave(3));
    WriteSave(hidden, LevelSave(3));
    const std::string toShop =
        std::string("wait-until-state MainMenuState 20\nwait 0.5\nclick ") + kShop + "\nwait 1\n";
    // Back from the shop, the menu's play button works again.
    const auto back =
        RunScript(shown, toShop + "dump-states\nclick " + kShopBack + "\nwait 1\nclick " + kPlay +
                             "\nwait-until-state GameplayState 5\nquit\n");
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_GE(IndexOf(back.OutLines(), "states: ShopState MainMenuState"), 0) << back.out;
    // While the shop is open the menu is hidden: its play button cannot be clicked.
    const auto inShop = RunScript(hidden, toShop + std::string("click ") + kPlay + "\nquit\n");
    // A wait that times out also ends with 3, as would a failed click on the shop button, so the
    // next check looks for the play button's path in the error.
    EXPECT_EQ(inShop.exitCode, 3) << inShop.err;
    EXPECT_NE(inShop.err.find(kPlay), std::string::npos) << inShop.err;
}

TEST(Flow, TheReadmeExampleReachesMenuShopSettingsAndTheBossLevel) {
    TempDir dir;
    const std::filesystem::path examples = std::filesystem::path(BRISKO_SOURCE_DIR) / "examples";
    std::ifstream doc(examples / "save-level-5.json");
    std::stringstream text;
    text << doc.rdbuf();
    // `--write-save` turns the JSON document into the save file that the run below starts from.
    ASSERT_EQ(
        RunBrisko({"--write-save", (dir.path() / "brisko.dat").string()}, text.str()).exitCode, 0);
    const auto r = RunBrisko({"--headless", "--data-dir", dir.str(), "--script",
                              (examples / "menu-shop-boss.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.OutLines();
    // Carrying `at` forward demands the states in this order. The assert has to stop the test on a
    // miss, since -1 would otherwise become the next search's start.
    int at = 0;
    for (const char* states : {"states: MainMenuState", "states: ShopState", "states: SettingState",
                               "states: PlayingState GameplayState(boss)"}) {
        at = IndexOf(lines, states, at);
        ASSERT_GE(at, 0) << states << "\n" << r.out;
    }
    std::filesystem::remove("boss-level.png");  // the example's picture, in the working folder
}

TEST(Flow, LevelCountsOutOfRangeInTheSaveKeepTheirDefaultAndThePlayerPlays) {
    // A dropped "CurrentLevel" leaves the default, and the game goes straight into play as with a
    // fresh folder. In the last case level 3 is valid and only the bonus count is dropped, so the
    // menu opens and play must be clicked. 2147483647 is the largest 32-bit int: it passes a check
    // for negatives and is caught only by the upper bound. The messages are matched up to "0 to",
    // so they don't depend on that bound.
    const struct {
        std::string level, bonus;
        const char* dropped;
        std::string reached;
    } cases[] = {
        {"-3", "0", "\"CurrentLevel\" is -3, outside 0 to", "wait-until-state PlayingState 20"},
        {"-1", "0", "\"CurrentLevel\" is -1, outside 0 to", "wait-until-state PlayingState 20"},
        {"2147483647", "0", "\"CurrentLevel\" is 2147483647, outside 0 to",
         "wait-until-state PlayingState 20"},
        {"3", "-7", "\"CurrentBonusLevel\" is -7, outside 0 to",
         std::string("wait-until-state MainMenuState 20\nwait 0.5\nclick ") + kPlay +
             "\nwait-until-state PlayingState 20"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string doc = R"({"General":{"VERSION":0,"CurrentLevel":)" + c.level +
                                R"(,"CurrentBonusLevel":)" + c.bonus + "}}";
        // Writing the save accepts the out-of-range number, so the message checked below comes
        // from the game run that loads it.
        ASSERT_EQ(RunBrisko({"--write-save", (dir.path() / "brisko.dat").string()}, doc).exitCode,
                  0);
        const auto r = RunScript(dir, c.reached + "\ndump-states\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << c.level << ": " << r.err;
        // Both streams are searched, so the test does not fix which one carries the message.
        EXPECT_NE((r.out + r.err).find(c.dropped), std::string::npos) << r.out << r.err;
        EXPECT_GE(IndexOf(r.OutLines(), "states: PlayingState GameplayState"), 0) << r.out;
    }
}

TEST(Flow, ScriptStopsOnAStateThatNeverComes) {
    TempDir dir;
    // Nothing in the script plays a level, so WinState cannot come. The run ends at the wait and
    // never reaches `quit`, which would give 0.
    const auto r = RunScript(dir, "wait-until-state WinState 1\nquit\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("state WinState was not entered within"), std::string::npos) << r.err;
}

TEST(Flow, SameSeedAndScriptGiveTheSameEventLogAndSaveFile) {
    std::string events[2], saves[2];
    for (int run = 0; run < 2; ++run) {
        // Each run gets its own folder, so the second does not start from the first one's save.
        // The folder lasts for one pass of the loop, so both files are read into strings before it
        // ends.
        TempDir dir;
        WriteSave(dir, LevelSave(3));
        // Closing the settings makes the game save, so the bytes compared are ones the run wrote
        // itself, not just the prepared save.
        const auto r = RunScript(
            dir, std::string("wait-until-state MainMenuState 20\nwait 0.5\nclick ") + kSettings +
                     "\nwait 0.5\nclick " + kSettingsClose + "\nwait 0.5\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::ifstream ev(dir.path() / "events.jsonl"),
            sv(dir.path() / "brisko.dat", std::ios::binary);
        std::ostringstream e, s;
        e << ev.rdbuf();
        s << sv.rdbuf();
        events[run] = e.str();
        saves[run] = s.str();
    }
    // Two missing files would both read as empty strings and compare equal, so each comparison is
    // paired with a check that there is content.
    EXPECT_FALSE(events[0].empty());
    EXPECT_EQ(events[0], events[1]);
    EXPECT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
}

}  // namespace
