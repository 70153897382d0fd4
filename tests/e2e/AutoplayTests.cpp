// End-to-end runs of the autoplay bot: from a fresh start it plays the levels it is asked for,
// writes one report line per level and a summary, and plays the same way under the same seed.
#include <gtest/gtest.h>

#include <fstream>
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

// A fresh data folder, three levels, the given seed: the report's lines.
std::vector<std::string> Autoplay(const std::string& seed) {
    TempDir dir;
    const auto report = dir.path() / "report.jsonl";
    const auto r = RunBrisko({"--headless", "--seed", seed, "--data-dir", dir.str(), "--autoplay",
                              "3", "--autoplay-report", report.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    int progress = 0;
    for (const std::string& line : r.OutLines()) progress += line.starts_with("autoplay: level ");
    EXPECT_EQ(progress, 3) << r.out;
    return ReadLines(report);
}

TEST(Autoplay, PlaysThreeLevelsFromAFreshStartAndReportsEach) {
    const std::vector<std::string> lines = Autoplay("1");
    ASSERT_EQ(lines.size(), 4u);
    int wins = 0;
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
        EXPECT_GT(level["seconds"].get<double>(), 0.0);
        EXPECT_GE(level["passes"].get<int>(), 0);
        EXPECT_TRUE(level["deaths"].is_array());
        // A lost level is lost by the user's character dying; a won one by the others all gone.
        if (result == "lost") {
            EXPECT_EQ(level["deaths"].back(), "Player") << lines[static_cast<std::size_t>(i)];
        }
    }
    // The first level is the tutorial.
    EXPECT_EQ(nlohmann::json::parse(lines[0])["kind"], "tutorial");
    const auto summary = nlohmann::json::parse(lines[3]);
    EXPECT_EQ(summary["summary"], true);
    EXPECT_EQ(summary["levels"], 3);
    EXPECT_EQ(summary["wins"], wins);
    EXPECT_NEAR(summary["winRate"].get<double>(), wins / 3.0, 0.001);
}

TEST(Autoplay, TheSameSeedPlaysTheSameLevels) {
    const auto first = Autoplay("5");
    const auto second = Autoplay("5");
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first, second);
}

TEST(Autoplay, RefusesBadOptions) {
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--autoplay", "0"},
        {"--headless", "--autoplay", "many"},
        {"--headless", "--autoplay-report", "r.jsonl"},
        {"--headless", "--autoplay", "1", "--script", "s.txt"},
    };
    for (const auto& args : cases) {
        const auto r = RunBrisko(args);
        EXPECT_EQ(r.exitCode, 2) << args[1] << ' ' << args[2];
        EXPECT_NE(r.err.find("brisko: --autoplay"), std::string::npos) << r.err;
    }
}

}  // namespace
