// End-to-end runs of the brisko binary: start-up order, the command line and scripts, and
// content errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/RunBrisko.h"

namespace {

using e2e::IndexOf;
using e2e::RunBrisko;
using e2e::TempDir;

TEST(Startup, HeadlessRunFollowsTheStartUpOrder) {
    TempDir data;
    const auto r = RunBrisko({"--headless", "--frames", "5", "--data-dir", data.str()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.OutLines();
    const int header = IndexOf(lines, "---RuntimeScriptableSingleton Initializer---");
    ASSERT_GE(header, 0) << r.out;
    // One line per settings asset with its priority, all before the root state.
    const int firstAsset = IndexOf(lines, " |0|", header);
    const int root = IndexOf(lines, "Root State");
    // The switch line with its colour tags stripped: ">  GameStates::RootState:     =>
    // MainGameState ".
    const int toMain = IndexOf(lines, "GameStates::RootState:", root);
    ASSERT_GE(toMain, 0) << r.out;
    EXPECT_NE(lines[static_cast<std::size_t>(toMain)].find("=>  MainGameState"), std::string::npos);
    EXPECT_GT(firstAsset, header);
    EXPECT_GT(root, firstAsset);
    EXPECT_GT(toMain, root);
    for (const char* asset : {"GameStatesManager", "ScenesManager", "ScriptableSettingsManager"}) {
        const int at = IndexOf(lines, std::string(asset) + " (");
        EXPECT_GT(at, header) << asset;
        EXPECT_LT(at, root) << asset;
    }
}

TEST(Startup, ScriptDumpsTheStateStack) {
    TempDir dir;
    e2e::WriteText(dir.path() / "s.txt",
                   "# comment\nframes 2\ndump-states\nkey-press space\nwait 0.1\nquit\n");
    const auto r = RunBrisko(
        {"--headless", "--data-dir", dir.str(), "--script", (dir.path() / "s.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GE(IndexOf(r.OutLines(), "states: MainGameState RootState"), 0) << r.out;
}

TEST(Startup, BadCommandLinesAndScriptsExitWithTwo) {
    TempDir dir;
    e2e::WriteText(dir.path() / "bad.txt", "frames 2\nfly 3\n");
    e2e::WriteText(dir.path() / "badnum.txt", "wait soon\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--headless", "--frames", "x"}, "--frames needs a number"},
        {{"--headless"}, "--headless needs --frames, --seconds or --script"},
        {{"--headless", "--script", (dir.path() / "bad.txt").string()},
         "bad.txt:2: unknown command 'fly'"},
        {{"--headless", "--script", (dir.path() / "badnum.txt").string()},
         "badnum.txt:1: 'wait' needs seconds"},
        {{"--headless", "--script", (dir.path() / "missing.txt").string()},
         "cannot open the script"},
    };
    for (const auto& c : cases) {
        const auto r = RunBrisko(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(Startup, HelpListsTheOptions) {
    const auto r = RunBrisko({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--seconds", "--frame-dt", "--seed",
                               "--data-dir", "--script"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

// A content folder copied from the real one, with one file broken.
class BrokenContent : public ::testing::Test {
protected:
    TempDir content, data;
    void SetUp() override {
        std::filesystem::copy(BRISKO_CONTENT_DIR, content.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(BrokenContent, MalformedFilesStopStartUpNamingFileObjectAndField) {
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::string> mentions;
    } cases[] = {
        {"scenes/First.json",
         R"({"objects":[{"name":"Game","children":[{"name":"Inner","components":[{"type":"RootStateInitializer","fields":{"nope":1}}]}]}]})",
         {"First.json", "Game/Inner", "nope"}},
        {"assets/managers/GameStatesManager.json",
         R"({"type":"GameStatesManager","fields":{"autoInitialize":"yes"}})",
         {"GameStatesManager.json", "autoInitialize"}},
        {"scenes/First.json", "{ not json", {"First.json"}},
        // Settings assets without their fields name their own file.
        {"assets/managers/ScenesManager.json",
         R"({"type":"ScenesManager"})",
         {"content/assets/managers/ScenesManager.json: ", "levels"}},
        {"assets/progression/SkinManager.json",
         R"({"type":"SkinManager"})",
         {"content/assets/progression/SkinManager.json: ", "defaultSkin"}},
    };
    for (const auto& c : cases) {
        SetUp();  // a fresh copy for each case
        e2e::WriteText(content.path() / c.file, c.text);
        const auto r = RunBrisko({"--headless", "--frames", "2", "--content-dir", content.str(),
                                  "--data-dir", (data.path() / "d").string()});
        EXPECT_EQ(r.exitCode, 1) << c.file << ": " << r.err;
        for (const auto& m : c.mentions)
            EXPECT_NE(r.err.find(m), std::string::npos) << c.file << ": " << r.err;
        EXPECT_FALSE(std::filesystem::exists(data.path() / "d"))
            << "nothing is written to the data folder";
    }
}

TEST_F(BrokenContent, RootStartsByItselfOnlyWhenTheAssetSaysSoOrASceneComponentDoes) {
    const std::string manual = R"({"type":"GameStatesManager","fields":{"autoInitialize":false}})";
    const std::string withStarter =
        R"({"objects":[{"name":"Game","components":[{"type":"RootStateInitializer"}]},)"
        R"({"name":"ScreenTransition","prefab":"ui/ScreenTransition"}]})";
    struct Case {
        const char* what;
        bool autoInitialize;
        bool starterInScene;
        bool rootEntered;
    } cases[] = {
        {"auto", true, false, true},
        {"neither", false, false, false},
        {"scene component", false, true, true},
    };
    for (const auto& c : cases) {
        SetUp();
        if (!c.autoInitialize)
            e2e::WriteText(content.path() / "assets/managers/GameStatesManager.json", manual);
        if (c.starterInScene) e2e::WriteText(content.path() / "scenes/First.json", withStarter);
        const auto r = RunBrisko({"--headless", "--frames", "3", "--content-dir", content.str(),
                                  "--data-dir", data.str()});
        ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.out.find("Root State") != std::string::npos, c.rootEntered) << c.what << "\n"
                                                                                << r.out;
    }
}

}  // namespace
