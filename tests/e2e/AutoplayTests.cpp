// End-to-end runs of the autoplay bot: from a fresh start (or a level asked for) it plays the
// levels it is asked for, writes one report line per level, a summary per level index and a
// closing summary, and plays the same way under the same seed.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/RunBrisko.h"

namespace {

using e2e::RunBrisko;
using e2e::TempDir;

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A fresh data folder, three levels, the given seed (and any further options): the report's
// lines.
std::vector<std::string> Autoplay(const std::string& seed, std::vector<std::string> more = {}) {
    TempDir dir;
    const auto report = dir.path() / "report.jsonl";
    std::vector<std::string> args = {"--headless",   "--seed",     seed, "--data-dir",
                                     dir.str(),      "--autoplay", "3",  "--autoplay-report",
                                     report.string()};
    args.insert(args.end(), more.begin(), more.end());
    const auto r = RunBrisko(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    int progress = 0;
    for (const std::string& line : r.OutLines()) progress += line.starts_with("autoplay: level ");
    EXPECT_EQ(progress, 3) << r.out;
    return ReadLines(report);
}

TEST(Autoplay, PlaysThreeLevelsFromAFreshStartAndReportsEach) {
    const std::vector<std::string> lines = Autoplay("1");
    ASSERT_GE(lines.size(), 5u);
    int wins = 0;
    std::map<std::pair<int, std::string>, std::pair<int, int>> byIndex;  // played, won
    for (int i = 0; i < 3; ++i) {
        const auto level = nlohmann::json::parse(lines[static_cast<std::size_t>(i)]);
        EXPECT_EQ(level["level"], i + 1);
        EXPECT_TRUE(level["index"].is_number_integer());
        const std::string kind = level["kind"];
        EXPECT_TRUE(kind == "tutorial" || kind == "normal" || kind == "boss" || kind == "bonus" ||
                    kind == "loop")
            << kind;
        const std::string result = level["result"];
        EXPECT_TRUE(result == "won" || result == "lost") << result;
        wins += result == "won";
        auto& tally = byIndex[{level["index"].get<int>(), kind}];
        ++tally.first;
        tally.second += result == "won";
        EXPECT_GT(level["seconds"].get<double>(), 0.0);
        EXPECT_GE(level["passes"].get<int>(), 0);
        EXPECT_GE(level["superShots"].get<int>(), 0);
        EXPECT_LE(level["superShots"].get<int>(), level["passes"].get<int>());
        EXPECT_GE(level["coins"].get<int>(), 0);
        EXPECT_GE(level["keys"].get<int>(), 0);
        EXPECT_TRUE(level["deaths"].is_array());
        // A lost level is lost by the user's character dying; a won one by the others all gone.
        if (result == "lost") {
            EXPECT_EQ(level["deaths"].back(), "Player") << lines[static_cast<std::size_t>(i)];
        }
    }
    // The first level is the tutorial.
    EXPECT_EQ(nlohmann::json::parse(lines[0])["kind"], "tutorial");
    // One summary per level index and kind played, in index order, then the closing one.
    ASSERT_EQ(lines.size(), 3 + byIndex.size() + 1);
    auto expected = byIndex.begin();
    for (std::size_t i = 3; i < lines.size() - 1; ++i, ++expected) {
        const auto summary = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(summary["summary"], "index") << lines[i];
        EXPECT_EQ(summary["index"], expected->first.first);
        EXPECT_EQ(summary["kind"], expected->first.second);
        EXPECT_EQ(summary["played"], expected->second.first);
        EXPECT_EQ(summary["wins"], expected->second.second);
        EXPECT_NEAR(summary["winRate"].get<double>(),
                    static_cast<double>(expected->second.second) / expected->second.first, 0.001);
    }
    const auto summary = nlohmann::json::parse(lines.back());
    EXPECT_EQ(summary["summary"], true);
    EXPECT_EQ(summary["levels"], 3);
    EXPECT_EQ(summary["wins"], wins);
    EXPECT_NEAR(summary["winRate"].get<double>(), wins / 3.0, 0.001);
}

TEST(Autoplay, StartsAtTheLevelAskedForAndSkipsALevelLostTooOften) {
    // Level index 3 is past the tutorial; with no replay a lost level is skipped at once, so the
    // indexes never go back and a loss is followed by the next index.
    const std::vector<std::string> lines =
        Autoplay("2", {"--autoplay-from", "3", "--autoplay-retries", "0"});
    ASSERT_GE(lines.size(), 3u);
    int previous = -1;
    bool previousLost = false;
    for (int i = 0; i < 3; ++i) {
        const auto level = nlohmann::json::parse(lines[static_cast<std::size_t>(i)]);
        const int index = level["index"];
        if (i == 0) {
            EXPECT_EQ(index, 3) << lines[0];
        } else if (previousLost) {
            EXPECT_EQ(index, previous + 1) << lines[static_cast<std::size_t>(i)];
        } else {
            EXPECT_GE(index, previous) << lines[static_cast<std::size_t>(i)];
        }
        EXPECT_NE(level["kind"], "tutorial");
        previous = index;
        previousLost = level["result"] == "lost";
    }
}

TEST(Autoplay, TheSameSeedPlaysTheSameLevels) {
    const auto first = Autoplay("5");
    const auto second = Autoplay("5");
    ASSERT_GE(first.size(), 5u);
    EXPECT_EQ(first, second);
}

TEST(Autoplay, RefusesBadOptions) {
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--autoplay", "0"},
        {"--headless", "--autoplay", "many"},
        {"--headless", "--autoplay-report", "r.jsonl"},
        {"--headless", "--autoplay", "1", "--script", "s.txt"},
        {"--headless", "--autoplay-from", "2"},
        {"--headless", "--autoplay", "1", "--autoplay-from", "-1"},
        {"--headless", "--autoplay", "1", "--autoplay-retries", "-1"},
    };
    for (const auto& args : cases) {
        const auto r = RunBrisko(args);
        EXPECT_EQ(r.exitCode, 2) << args[1] << ' ' << args[2];
        EXPECT_NE(r.err.find("brisko: --autoplay"), std::string::npos) << r.err;
    }
}

}  // namespace
