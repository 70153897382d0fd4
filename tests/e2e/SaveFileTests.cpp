// End-to-end runs around the save file: a bad "brisko.dat" costs the player nothing but a fresh
// start (the file is kept aside), and the two support commands refuse bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/RunBrisko.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// rfind with position 0 can match only at the start of the name, which makes it a prefix test. An
// empty path means that no file was kept aside; with several, the directory order decides which
// one is returned.
fs::path FindAside(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("brisko.dat.bad-", 0) == 0) return entry.path();
    }
    return {};
}

// Each case puts a different unusable save in place, lets the game start and quit by script, and
// then looks for the renamed file. A fresh folder per case means FindAside can only meet the file
// of that case.
TEST(SaveFileEndToEnd, BadSaveFilesAreKeptAsideAndTheGameStartsFresh) {
    // A real save file, to cut short.
    TempDir source;
    const std::string doc = R"({"General":{"VERSION":0,"CurrentLevel":7,"CurrentBonusLevel":6}})";
    // Must succeed before going on, as the truncated case is the first half of this file.
    ASSERT_EQ(RunBrisko({"--write-save", (source.path() / "brisko.dat").string()}, doc).exitCode,
              0);
    const std::string whole = ReadAll(source.path() / "brisko.dat");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"corrupt", "\x01\x02 this is not a save file \xff"},
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteText(dir.path() / "brisko.dat", c.bytes);
        WriteText(dir.path() / "s.txt", "wait-until-state GameplayState 20\nquit\n");
        const auto r = RunBrisko(
            {"--headless", "--data-dir", dir.str(), "--script", (dir.path() / "s.txt").string()});
        // A failed ASSERT leaves the whole test, so the later cases do not run.
        ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
        EXPECT_NE(r.out.find("First time autoplay"), std::string::npos) << c.what << ": defaults";
        const fs::path aside = FindAside(dir.path());
        ASSERT_FALSE(aside.empty()) << c.what << ": the bad file is kept aside";
        EXPECT_EQ(ReadAll(aside), c.bytes) << c.what << ": kept as it was";
        // Both streams are searched, so the test does not fix which one carries the message.
        EXPECT_NE((r.out + r.err).find(aside.filename().string()), std::string::npos)
            << c.what << ": the error names the kept file\n"
            << r.out << r.err;
    }
}

// The cases share one output path, which works because each must leave it absent: a file written
// by one case would fail the ones after it too.
TEST(SaveFileEndToEnd, SupportCommandsRefuseBadInputAndWriteNothing) {
    TempDir dir;
    const auto file = dir.path() / "out.dat";
    struct Case {
        const char* what;
        std::string input;
    } cases[] = {
        {"not json", "{ nope"},
        {"not an object", "[1, 2]"},
        {"a member without VERSION", R"({"General":{"CurrentLevel":1}})"},
        {"a member that is not an object", R"({"General":3})"},
    };
    for (const auto& c : cases) {
        const auto r = RunBrisko({"--write-save", file.string()}, c.input);
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_FALSE(r.err.empty()) << c.what;
        EXPECT_FALSE(fs::exists(file)) << c.what << ": nothing written";
    }
    const auto missing = RunBrisko({"--print-save", (dir.path() / "none.dat").string()});
    EXPECT_EQ(missing.exitCode, 1);
    // Unlike none.dat above, this file exists but holds no save. It is read again afterwards to
    // show that printing left it in place and unchanged.
    WriteText(dir.path() / "bad.dat", "garbage");
    const auto bad = RunBrisko({"--print-save", (dir.path() / "bad.dat").string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(ReadAll(dir.path() / "bad.dat"), "garbage")
        << "printing never moves or changes a file";
}

TEST(SaveFileEndToEnd, PlayerNamesOfAnyTextRoundTripThroughTheCommands) {
    TempDir dir;
    const std::string doc =
        R"({"GeneralGameplay":{"VERSION":0,"PlayerName":"Zoë 小明 민준 🎮 \u00ff\u0100"}})";
    ASSERT_EQ(RunBrisko({"--write-save", (dir.path() / "brisko.dat").string()}, doc).exitCode, 0);
    const auto printed = RunBrisko({"--print-save", (dir.path() / "brisko.dat").string()});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    EXPECT_NE(printed.out.find("Zoë 小明 민준 🎮 ÿĀ"), std::string::npos) << printed.out;
}

TEST(ScriptClicks, AClickOnSomethingThatIsNotAVisibleButtonStopsTheRun) {
    TempDir dir;
    struct Case {
        const char* path;
    } cases[] = {
        {"Nowhere/At/All"}, {"OverlayCanvas/Main"}, {"Canvas/Win/MainContainer/ContinueButton"}};
    for (const auto& c : cases) {
        // The quit after the click matters: a click that was let through would reach it and end
        // the run normally, not with the 3 expected below.
        WriteText(dir.path() / "s.txt",
                  std::string("wait-until-state GameplayState 20\nclick ") + c.path + "\nquit\n");
        const auto r = RunBrisko(
            {"--headless", "--data-dir", dir.str(), "--script", (dir.path() / "s.txt").string()});
        EXPECT_EQ(r.exitCode, 3) << c.path;
        // The message must repeat the failing command with its path, so that a script's author can
        // find it.
        EXPECT_NE(r.err.find(std::string("click ") + c.path), std::string::npos) << r.err;
    }
}

}  // namespace
