// End-to-end runs of whole levels, headless and seeded: the first touch starts the tutorial level
// and the monster waits for the user's first shot; a user who keeps the ball is caught and loses;
// Space wins and the level's start and end are recorded; a boss level opens its portal, brings
// the ball and then the monster out of it and closes it, on time; the same seed and script give
// the same log, events and save file.
//
// Scripts mark moments with `dump-objects` of a name nothing has: the run prints
// "objects: 0 matching NAME" there, which orders the game's own lines in time.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/RunBrisko.h"

namespace {

using namespace e2e;

// The run's output with its data folder's path taken out.
std::string WithoutFolder(std::string text, const std::string& folder) {
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
        text.replace(at, folder.size(), "DIR");
    }
    return text;
}

std::string Mark(const std::string& name) {
    return "objects: 0 matching " + name;
}

// The line of the level's monster in a dump, from `from` on (the menu scene has one too).
int MonsterLine(const std::vector<std::string>& lines, int from) {
    for (int at = IndexOf(lines, "/Monster active=true position=", from); at >= 0;
         at = IndexOf(lines, "/Monster active=true position=", at + 1)) {
        if (lines[static_cast<std::size_t>(at)].find(":Level0") != std::string::npos) return at;
    }
    return -1;
}

// The monster's height in a dump line "... position=(x, y, z)".
float HeightOf(const std::string& line) {
    const std::size_t open = line.find("position=(");
    const std::size_t comma = line.find(',', open);
    return std::stof(line.substr(comma + 1));
}

struct LevelRun {
    RunResult result;
    std::string events;  // the --events file
    std::string save;    // brisko.dat's bytes at the end
    std::vector<std::string> lines;
    std::string folder;  // the data folder
};

LevelRun RunLevel(const TempDir& dir, const std::string& script, const std::string& saveDoc = "") {
    if (!saveDoc.empty()) WriteSave(dir, saveDoc);
    LevelRun run;
    run.result = RunSeededScript(dir, script);
    run.events = ReadAll(dir.path() / "events.jsonl");
    run.save = ReadAll(SaveFileIn(dir));
    run.lines = run.result.OutLines();
    run.folder = dir.str();
    return run;
}

// A fresh start: the first level's message is closed, a tap starts level 0; once the ball is with
// the user, a drag up the screen brings enemies into the user's view and the release passes; then
// the user never touches again and keeps every ball that comes back until the monster catches them;
// replaying the level writes the save.
const char* kTutorialScript =
    "wait-until-state GameplayState 20\n"
    "wait 1\n"
    "click TextWithImageWindow/MainContainer/Panel/OkButton\n"  // the first level's message
    "wait 1\n"
    "touch-down 270 300\n"
    "touch-up\n"
    "wait 7\n"
    "dump-objects Monster\n"
    "dump-objects BeforeTheShot\n"
    "touch-down 270 300\n"
    "frames 1\n"
    "touch-move 270 400\n"
    "wait 0.8\n"
    "dump-objects Monster\n"
    "touch-up\n"
    "dump-objects Shot\n"
    "wait 4\n"
    "dump-objects Monster\n"
    "wait-until-state LoseState 90\n"
    "dump-states\n"
    "wait 2\n"
    "click Canvas/Lose/MainContainer/ReplayButton\n"
    "wait-until-state GameplayState 20\n"
    "quit\n";

const LevelRun& TutorialRun() {
    static const TempDir dir;
    static const LevelRun run = RunLevel(dir, kTutorialScript);
    return run;
}

TEST(Level, FreshStartPlaysTheTutorialLevelAndHoldsTheMonsterUntilTheUserShoots) {
    const LevelRun& run = TutorialRun();
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const auto& lines = run.lines;
    const int started = IndexOf(lines, "Gameplay started > Level 0");
    ASSERT_GE(started, 0) << run.result.out;
    EXPECT_GE(IndexOf(lines, "SetBoss: False"), 0);
    EXPECT_NE(run.events.find(R"("status":"start","progression01":"Level_0001")"),
              std::string::npos)
        << run.events;

    // The ball's first pass goes to the user, and nothing else is passed before the shot.
    const int firstPass = IndexOf(lines, "GoTo: ", started);
    ASSERT_GE(firstPass, 0);
    EXPECT_EQ(lines[static_cast<std::size_t>(firstPass)], "GoTo: Player");
    const int beforeShot = IndexOf(lines, Mark("BeforeTheShot"));
    const int shot = IndexOf(lines, Mark("Shot"));
    ASSERT_GT(beforeShot, firstPass);
    ASSERT_GT(shot, beforeShot);
    EXPECT_EQ(IndexOf(lines, "GoTo: ", firstPass + 1), IndexOf(lines, "GoTo: Enemy", shot))
        << "the user's release passes to an enemy";

    // The monster stays down in its house until the shot, then comes out.
    const int held = MonsterLine(lines, firstPass);
    const int stillHeld = MonsterLine(lines, beforeShot);
    const int out = MonsterLine(lines, shot);
    ASSERT_GE(held, 0);
    ASSERT_GT(stillHeld, beforeShot);
    ASSERT_GT(out, shot);
    EXPECT_FLOAT_EQ(HeightOf(lines[static_cast<std::size_t>(held)]), -2);
    EXPECT_FLOAT_EQ(HeightOf(lines[static_cast<std::size_t>(stillHeld)]), -2);
    EXPECT_GT(HeightOf(lines[static_cast<std::size_t>(out)]), -1)
        << lines[static_cast<std::size_t>(out)];
}

TEST(Level, TheUserWhoKeepsTheBallDiesAndLoses) {
    const LevelRun& run = TutorialRun();
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const auto& lines = run.lines;
    const int shot = IndexOf(lines, Mark("Shot"));
    const int backToUser = IndexOf(lines, "GoTo: Player", shot);
    const int lost = IndexOf(lines, "=>  LoseState");
    ASSERT_GE(backToUser, 0) << "the ball came back to the user\n" << run.result.out;
    EXPECT_GT(lost, backToUser) << run.result.out;
    EXPECT_GE(IndexOf(lines, "states: LoseState GameplayState MainGameState RootState", lost), 0);
    EXPECT_NE(run.events.find(R"("status":"fail","progression01":"Level_0001")"), std::string::npos)
        << run.events;
}

TEST(Level, SpaceWinsAndTheLevelsStartAndEndAreRecorded) {
    TempDir dir;
    const LevelRun run =
        RunLevel(dir,
                 "wait-until-state MainMenuState 20\n"
                 "wait 0.5\n"
                 "click Canvas/MainMenu/MainContainer/PlayButton\n"
                 "wait-until-state GameplayState 20\n"
                 "wait 1.5\n"
                 "touch-down 270 300\n"
                 "touch-up\n"
                 "wait 1\n"
                 "key-press space\n"
                 "wait-until-state WinState 5\n"
                 "dump-states\n"
                 "quit\n",
                 R"({"General": {"VERSION": 0, "CurrentLevel": 2, "CurrentBonusLevel": 0}})");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err << run.result.out;
    EXPECT_GE(IndexOf(run.lines, "Gameplay started > Level 2"), 0);
    EXPECT_GE(IndexOf(run.lines, "states: WinState GameplayState MainGameState RootState"), 0);
    const std::size_t start = run.events.find(R"("status":"start","progression01":"Level_0003")");
    const std::size_t end = run.events.find(R"("itemType":"level_end","itemId":"pickup_coins")");
    ASSERT_NE(start, std::string::npos) << run.events;
    ASSERT_NE(end, std::string::npos) << run.events;
    EXPECT_LT(start, end);
    EXPECT_NE(run.events.find(R"("status":"complete","progression01":"Level_0003")", end),
              std::string::npos)
        << run.events;
}

TEST(Level, BossLevelOpensThePortalThenTheBallThenTheMonsterThenClosesOnTime) {
    TempDir dir;
    // Marks at the seconds after the first touch: the portal opens at 2, the ball comes out at
    // 4, the monster at 6, and the portal closes half a second later.
    const LevelRun run =
        RunLevel(dir,
                 "wait-until-state MainMenuState 20\n"
                 "wait 0.5\n"
                 "click Canvas/MainMenu/MainContainer/PlayButton\n"
                 "wait 0.5\n"
                 "click Canvas/BossLevel/MainContainer/Panel/AcceptButton\n"
                 "wait-until-state GameplayState 20\n"
                 "wait 1.5\n"
                 "touch-down 270 300\n"
                 "touch-up\n"
                 "wait 1.8\n"
                 "dump-objects t1.8\n"
                 "wait 0.4\n"
                 "dump-objects t2.2\n"
                 "wait 1.6\n"
                 "dump-objects t3.8\n"
                 "wait 0.4\n"
                 "dump-objects t4.2\n"
                 "wait 1.6\n"
                 "dump-objects Monster\n"
                 "wait 0.4\n"
                 "dump-objects Monster\n"
                 "dump-objects t6.2\n"
                 "wait 0.1\n"
                 "dump-objects t6.3\n"
                 "wait 0.5\n"
                 "dump-objects t6.8\n"
                 "dump-objects Mesh\n"
                 "quit\n",
                 R"({"General": {"VERSION": 0, "CurrentLevel": 4, "CurrentBonusLevel": 0}})");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err << run.result.out;
    const auto& lines = run.lines;
    EXPECT_GE(IndexOf(lines, "SetBoss: True"), 0);
    const auto at = [&](const char* name) { return IndexOf(lines, Mark(name)); };
    const auto between = [&](const std::string& text, const char* after, const char* before) {
        const int found = IndexOf(lines, text);
        EXPECT_GT(found, at(after)) << text << " before " << after << "\n" << run.result.out;
        EXPECT_LT(found, at(before)) << text << " after " << before << "\n" << run.result.out;
    };
    between("OpenPortal", "t1.8", "t2.2");
    between("AnimateGetOutOfPortal", "t3.8", "t4.2");
    between("ClosePortal", "t6.3", "t6.8");
    // The monster is still down at 5.8 s and rising at 6.2 s.
    const int down = MonsterLine(lines, at("t4.2"));
    const int rising = MonsterLine(lines, down + 1);
    ASSERT_GE(down, 0);
    ASSERT_GT(rising, down);
    ASSERT_LT(rising, at("t6.2"));
    EXPECT_FLOAT_EQ(HeightOf(lines[static_cast<std::size_t>(down)]), -2);
    EXPECT_GT(HeightOf(lines[static_cast<std::size_t>(rising)]), -2);
    // The dog house is not part of a boss level: its model is hidden.
    EXPECT_GE(IndexOf(lines, "/DogHouse/Mesh active=false", at("t6.8")), 0) << run.result.out;
}

TEST(Level, SameSeedAndScriptGiveTheSameLogEventsAndSave) {
    const LevelRun& a = TutorialRun();
    TempDir dir;
    const LevelRun b = RunLevel(dir, kTutorialScript);
    ASSERT_EQ(a.result.exitCode, 0) << a.result.err;
    ASSERT_EQ(b.result.exitCode, 0) << b.result.err;
    EXPECT_EQ(WithoutFolder(a.result.out, a.folder), WithoutFolder(b.result.out, b.folder));
    EXPECT_EQ(a.events, b.events);
    EXPECT_EQ(a.save, b.save);
    EXPECT_FALSE(a.save.empty());
}

}  // namespace
