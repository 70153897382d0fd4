// End-to-end runs of a level: the first touch starts it, the monster learns whether it is a boss
// level, and the progression start event is recorded; the same seed and script give the same run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/RunBrisko.h"

namespace {

using e2e::IndexOf;
using e2e::RunBrisko;
using e2e::TempDir;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The run's output with its data folder's path taken out.
std::string WithoutFolder(std::string text, const std::string& folder) {
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
        text.replace(at, folder.size(), "DIR");
    }
    return text;
}

e2e::RunResult RunLevel(const TempDir& dir) {
    e2e::WriteText(dir.path() / "script.txt",
                   "wait-until-state GameplayState 20\ntouch-down 270 300\nframes 5\ntouch-up\n"
                   "wait 6\nquit\n");
    return RunBrisko({"--headless", "--seed", "7", "--data-dir", dir.str(), "--script",
                      (dir.path() / "script.txt").string(), "--events",
                      (dir.path() / "events.jsonl").string()});
}

TEST(Level, FreshStartPlaysLevelZeroAndRecordsItsStart) {
    TempDir dir;
    const auto r = RunLevel(dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.OutLines();
    EXPECT_GE(IndexOf(lines, "Gameplay started > Level 0"), 0) << r.out;
    EXPECT_GE(IndexOf(lines, "SetBoss: False"), 0) << r.out;
    const std::string events = ReadAll(dir.path() / "events.jsonl");
    EXPECT_NE(events.find(R"("status":"start","progression01":"Level_0001")"), std::string::npos)
        << events;
}

TEST(Level, SameSeedAndScriptGiveTheSameLog) {
    TempDir a, b;
    const auto ra = RunLevel(a);
    const auto rb = RunLevel(b);
    ASSERT_EQ(ra.exitCode, 0) << ra.err;
    ASSERT_EQ(rb.exitCode, 0) << rb.err;
    EXPECT_EQ(WithoutFolder(ra.out, a.str()), WithoutFolder(rb.out, b.str()));
}

}  // namespace
