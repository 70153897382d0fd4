// The behaviour trees end to end: the script command that shows a character's tree, and a seeded
// level whose computer-driven characters play by their trees. The user's character is made
// invisible through the menu's play-invisible offer, so the enemies pass among themselves.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/e2e/RunBrisko.h"

namespace {

using namespace e2e;

TEST(TreeScript, DumpTreeOfACharacterWithoutATreeStopsTheRunWithExitCode3) {
    TempDir dir;
    const auto r = RunScript(dir, "frames 2\ndump-tree Nobody\nquit\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("script.txt:2: dump-tree Nobody: no character of that name has a "
                         "behaviour tree"),
              std::string::npos)
        << r.err;
}

// Every enemy's name the level is sure to have (the spawner makes 6 to 9).
constexpr int kSureEnemies = 6;

// Level index 2 from the main menu, played invisible: the first touch starts the level, then
// for `seconds` the first enemies' trees are dumped every second; after 10 s the enemies and
// the states are listed.
RunResult PlayInvisible(const TempDir& dir, int seed, int seconds = 12) {
    WriteSave(dir, LevelSave(2));
    std::ostringstream script;
    script << "wait-until-state MainMenuState 20\nwait 0.5\n"
              "click Canvas/MainMenu/MainContainer/PlayInvisibleButton\n"
              "wait-until-state GameplayState 10\n"
              "touch-down 270 300\ntouch-move 280 320\nframes 5\ntouch-up\n";
    for (int s = 1; s <= seconds; ++s) {
        script << "wait 1\n";
        for (int e = 1; e <= kSureEnemies; ++e) script << "dump-tree Enemy " << e << "\n";
        if (s == 10) script << "dump-states\ndump-objects Enemy*\n";
    }
    script << "quit\n";
    return RunScript(dir, script.str(), {"--seed", std::to_string(seed)});
}

bool StartsWith(const std::string& line, const std::string& head) {
    return line.rfind(head, 0) == 0;
}

// Three seeded runs, so that one run's luck (a holder caught early) does not decide the test.
TEST(TreeLevel, EnemiesPassAmongThemselvesFleeTheMonsterAndTheLevelLasts) {
    int passes = 0;
    std::set<std::string> trees;
    bool fled = false;
    for (const int seed : {4, 5, 6}) {
        SCOPED_TRACE(seed);
        TempDir dir;
        const auto r = PlayInvisible(dir, seed);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto lines = r.OutLines();

        // Passes decided by the shoot node: the attempt, then the ball sent to another enemy.
        for (int at = IndexOf(lines, "   Trato de disparar "); at >= 0;
             at = IndexOf(lines, "   Trato de disparar ", at + 1)) {
            const auto next = static_cast<std::size_t>(at + 1);
            if (next < lines.size() && StartsWith(lines[next], "GoTo: Enemy ")) ++passes;
        }
        // The trees in play, and a flee seen running.
        for (const auto& line : lines) {
            if (StartsWith(line, "tree of Enemy ")) {
                const auto open = line.find('('), close = line.find(')');
                if (open != std::string::npos && close > open)
                    trees.insert(line.substr(open + 1, close - open - 1));
            }
            if (line.find("NavAgentRandomEvadePosition: Running, started") != std::string::npos)
                fled = true;
        }

        // Ten seconds in the level is still being played, with at least half its enemies
        // standing.
        const int states = IndexOf(lines, "states: ");
        ASSERT_GE(states, 0) << r.out;
        EXPECT_TRUE(StartsWith(lines[static_cast<std::size_t>(states)], "states: PlayingState"))
            << lines[static_cast<std::size_t>(states)];
        int enemies = 0, standing = 0;
        for (const auto& line : lines) {
            if (!StartsWith(line, "object: ") || line.find(":Enemy ") == std::string::npos)
                continue;
            ++enemies;
            if (line.find("active=true") != std::string::npos) ++standing;
        }
        EXPECT_GE(enemies, kSureEnemies) << r.out;
        EXPECT_GE(2 * standing, enemies) << r.out;
    }
    EXPECT_GE(passes, 3);
    EXPECT_GE(trees.size(), 2u);
    EXPECT_TRUE(fled);
}

TEST(TreeLevel, TheSameSeedPlaysTheSameLevel) {
    TempDir a, b;
    const auto ra = PlayInvisible(a, 3, 6);
    const auto rb = PlayInvisible(b, 3, 6);
    ASSERT_EQ(ra.exitCode, 0) << ra.err;
    ASSERT_EQ(rb.exitCode, 0) << rb.err;
    EXPECT_NE(ra.out.find("GoTo: Enemy "), std::string::npos) << ra.out;
    EXPECT_EQ(ra.out, rb.out);
}

}  // namespace
