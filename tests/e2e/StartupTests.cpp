// End-to-end runs of the brisko binary: start-up order, the command line and scripts, and
// content errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/RunBrisko.h"

namespace {

using namespace e2e;

// The settings assets the shipped start-up initializer lists, in its order.
std::vector<std::string> InitializerElements() {
    // Reads the list from the shipped content, so adding or reordering assets there needs no
    // change here. If the file is missing or has another shape, the JSON library throws and the
    // test fails, so it cannot go on with an empty list.
    std::ifstream in(std::filesystem::path(BRISKO_CONTENT_DIR) / "resources" /
                     "RuntimeScriptableSingletonInitializer.json");
    return nlohmann::json::parse(in).at("fields").at("elements").get<std::vector<std::string>>();
}

// Checks the order in two steps: first the landmarks in the log, then the full list of assets that
// started between them.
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
    // Together with the two checks below, this fixes the order header, first asset of priority 0,
    // root state, main game state.
    EXPECT_GT(firstAsset, header);
    EXPECT_GT(root, firstAsset);
    EXPECT_GT(toMain, root);
    // Between the header and the root state, every asset the shipped initializer lists starts
    // once: highest priority first and, within one priority, in the listed order.
    const std::vector<std::string> listed = InitializerElements();
    ASSERT_FALSE(listed.empty());
    std::vector<std::string> started;
    std::map<std::string, int> priorityOf;
    // Takes the priority from between the two bars and the name from after them, up to " (". In
    // "|0| ScenesManager (" the bars are at 0 and 2, so the priority is "0" and the name runs from
    // 4 up to 17.
    for (int i = header + 1; i < root; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        const auto open = line.find('|');
        const auto close = open == std::string::npos ? open : line.find('|', open + 1);
        // `close` is also npos when there is no first bar, so this one test skips every line
        // without two bars, such as other messages printed during start-up.
        if (close == std::string::npos) continue;
        const auto name = line.find_first_not_of(' ', close + 1);
        const auto nameEnd = line.find(" (", name);
        // A line with two bars but no " (" would make the name's length meaningless, so the test
        // stops here and shows the line.
        ASSERT_NE(nameEnd, std::string::npos) << line;
        started.push_back(line.substr(name, nameEnd - name));
        priorityOf[started.back()] = std::stoi(line.substr(open + 1, close - open - 1));
    }
    std::vector<std::string> expected = listed;
    // An asset that never started has no priority and gets the lowest possible one. It sorts to
    // the end but stays in the expected list, so the comparison below fails and shows what is
    // missing.
    const auto priority = [&](const std::string& asset) {
        const auto found = priorityOf.find(asset);
        return found == priorityOf.end() ? std::numeric_limits<int>::min() : found->second;
    };
    // The sort must be stable to keep the listed order within one priority: A, B, C with
    // priorities 0, 5, 0 become B, A, C. An ordinary sort could also give B, C, A.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const auto& a, const auto& b) { return priority(a) > priority(b); });
    // Comparing the whole lists catches a missing asset, an extra one, one started twice and a
    // wrong order.
    EXPECT_EQ(started, expected) << r.out;
}

// The run writes its events to two files, and both must begin with the same two calls in the same
// order.
TEST(Startup, AnalyticsAndAttributionStartFirstInTheEventLog) {
    TempDir data;
    const std::filesystem::path asked = data.path() / "asked.jsonl";
    const auto r = RunBrisko(
        {"--headless", "--frames", "5", "--data-dir", data.str(), "--events", asked.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The data folder's log and the one asked for on the command line start alike.
    for (const std::filesystem::path& file : {data.path() / "events.jsonl", asked}) {
        // Adds the file's path to any failure, since the checks below are the same for both logs.
        SCOPED_TRACE(file.string());
        std::ifstream in(file);
        std::string first, second;
        // Each event is one line of JSON, so the first two lines are read and parsed separately.
        // The test stops here if either is missing, because parsing an empty string would throw.
        ASSERT_TRUE(std::getline(in, first) && std::getline(in, second));
        const nlohmann::json analytics = nlohmann::json::parse(first);
        const nlohmann::json attribution = nlohmann::json::parse(second);
        EXPECT_EQ(analytics["service"], "analytics");
        EXPECT_EQ(analytics["call"], "initialize");
        EXPECT_EQ(attribution["service"], "attribution");
        EXPECT_EQ(attribution["call"], "start");
        EXPECT_EQ(attribution["appToken"], "qtzr7fkdwp2n");
        EXPECT_EQ(attribution["environment"], "production");
        EXPECT_EQ(attribution["allowSuppressLogLevel"], true);
        EXPECT_EQ(attribution["logLevel"], "info");
        EXPECT_EQ(attribution["sendInBackground"], true);
    }
}

// Also shows that a line starting with # is accepted in a script, and that a key press while the
// scene is still loading does no harm to the run.
TEST(Startup, ScriptDumpsTheStateStack) {
    TempDir dir;
    WriteText(dir.path() / "s.txt",
              "# comment\nframes 2\ndump-states\nkey-press space\nwait 0.1\nquit\n");
    const auto r = RunBrisko(
        {"--headless", "--data-dir", dir.str(), "--script", (dir.path() / "s.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Two frames in, the interface is loading behind the curtain.
    EXPECT_GE(IndexOf(r.OutLines(), "states: SceneLoadState MainGameState RootState"), 0) << r.out;
}

// The folder holds no save, so the game goes into the first level without passing the menu.
// Patterns are compared with an object's own name, while the output gives its scene and full path.
TEST(Startup, ScriptDumpsTheObjectsWhoseNamesMatch) {
    TempDir dir;
    WriteText(dir.path() / "s.txt",
              "wait-until-state GameplayState 20\ndump-objects Player\n"
              "dump-objects Wall?ast\ndump-objects NoSuchThing\nquit\n");
    const auto r = RunBrisko(
        {"--headless", "--data-dir", dir.str(), "--script", (dir.path() / "s.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.OutLines();
    EXPECT_GE(IndexOf(lines, "object: Level01:Level01/Characters/Player active=true position=("), 0)
        << r.out;
    EXPECT_GE(IndexOf(lines,
                      "object: Level01:Level01/Walls/WallEast active=true position=(11.250, "
                      "-0.300, 0.000)"),
              0)
        << r.out;
    // The question mark stands for one character, so Wall?ast finds WallEast but would not find a
    // WallWest, whose ending differs.
    EXPECT_GE(IndexOf(lines, "objects: 1 matching Wall?ast"), 0) << r.out;
    // A pattern that matches nothing is not an error: the run reports 0 and still exits with 0.
    EXPECT_GE(IndexOf(lines, "objects: 0 matching NoSuchThing"), 0) << r.out;
}

// Wrong arguments and scripts end with exit code 2, while errors in the content give 1, so a
// caller can tell them apart. Each message must also name the option or the script line at fault.
TEST(Startup, BadCommandLinesAndScriptsExitWithTwo) {
    TempDir dir;
    // The first line is valid and the second is not, so the reported "bad.txt:2" shows that lines
    // are counted from 1. The keys script below is built in the same way.
    WriteText(dir.path() / "bad.txt", "frames 2\nfly 3\n");
    WriteText(dir.path() / "badnum.txt", "wait soon\n");
    WriteText(dir.path() / "keys.txt", "key-press space\nkey-press NoSuchKey\n");
    WriteText(dir.path() / "a-file", "x");
    // A folder with a script's name, so that a path which exists but is no file gets a different
    // message from one that is missing.
    std::filesystem::create_directory(dir.path() / "folder.txt");
    // One plain file serves two cases: as the data folder itself and as the parent of one, where
    // "sub" could never be created.
    const std::string file = (dir.path() / "a-file").string();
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
        {{"--headless", "--script", (dir.path() / "folder.txt").string()},
         "folder.txt: cannot open the script: not a file"},
        {{"--headless", "--script", (dir.path() / "keys.txt").string()},
         "keys.txt:2: unknown key 'NoSuchKey'"},
        {{"--headless", "--seconds", "inf"}, "--seconds needs a number from 0 to 86400"},
        {{"--headless", "--seconds", "nan"}, "--seconds needs a number from 0 to 86400"},
        {{"--headless", "--seconds", "1e300"}, "--seconds needs a number from 0 to 86400"},
        // A data folder the game could never save in.
        {{"--headless", "--frames", "1", "--data-dir", ""}, "--data-dir names no folder"},
        {{"--headless", "--frames", "1", "--data-dir", file},
         "--data-dir " + file + ": is a file, not a folder"},
        {{"--headless", "--frames", "1", "--data-dir", file + "/sub"}, file + " is not a folder"},
        {{"--headless", "--frames", "1", "--data-dir", "/proc/brisko"}, "/proc cannot be written"},
    };
    for (const auto& c : cases) {
        const auto r = RunBrisko(c.args);
        // Uses EXPECT and not ASSERT, so one failing case does not hide the results of the rest.
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(Startup, AScriptSavedWithAByteOrderMarkRuns) {
    TempDir dir;
    // The mark is kept in a literal of its own because a hex escape takes in every hex digit that
    // follows it. Joined to "frames", the last escape would also swallow the "f".
    WriteText(dir.path() / "s.txt",
              "\xEF\xBB\xBF"
              "frames 2\ndump-states\nquit\n");
    const auto r = RunBrisko(
        {"--headless", "--data-dir", dir.str(), "--script", (dir.path() / "s.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The dump appears only if the commands after the mark were read, so this shows more than a
    // script that was merely accepted.
    EXPECT_GE(IndexOf(r.OutLines(), "states: "), 0) << r.out;
}

TEST(Startup, CtrlCAndTermEndAHeadlessRunAfterSavingAndFlushingItsLog) {
    // The exit codes follow the shell's rule of 128 plus the signal number: 128 + 2 is 130 for
    // SIGINT, and 128 + 15 is 143 for SIGTERM.
    const struct { int signal, exitCode; } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const auto& c : cases) {
        TempDir dir;
        // A first start plays level 0 at once, with auto-save on; the picture says it is there.
        WriteText(dir.path() / "s.txt", "wait-until-state PlayingState 30\nscreenshot " +
                                            (dir.path() / "ready.png").string() + "\n");
        // The script has no quit and the time limit is far away, so the run is still playing when
        // the signal arrives.
        const auto r = RunBriskoAndSignal({"--headless", "--seconds", "3000", "--data-dir",
                                           dir.str(), "--script", (dir.path() / "s.txt").string()},
                                          dir.path() / "ready.png", "PNG", c.signal);
        // Zero means that the process left through its own exit. A nonzero value would mean that
        // the signal ended it with no chance to save.
        EXPECT_EQ(r.signal, 0) << "killed by the signal instead of stopping";
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        const auto lines = r.OutLines();
        const int stopped = IndexOf(lines, "Stopped by SIG");
        ASSERT_GE(stopped, 0) << "the log was lost:\n" << r.out;
        // The save has to be requested and succeed after the stop message. Auto-save is on, so the
        // file's existence alone would not show that the signal caused a save.
        EXPECT_GT(IndexOf(lines, "Save request: ", stopped), stopped) << r.out;
        EXPECT_GT(IndexOf(lines, "Success", stopped), stopped) << r.out;
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "brisko.dat"));
    }
}

// Asks only that each option is named, so the wording of the help text can change freely.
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
    // The test framework builds a new fixture for each test and not for each case in a loop, so
    // the cases inside one test share these two folders.
    TempDir content, data;
    void SetUp() override {
        // Overwriting lets a test call SetUp again to put changed files back. The copy deletes
        // nothing, so tests should only replace files that the shipped content has; an added file
        // would stay for the later cases.
        std::filesystem::copy(BRISKO_CONTENT_DIR, content.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
};

// Covers an unknown field, a value of the wrong type, text that is not JSON and assets without
// their fields. Each message must lead the reader to the file and, where there is one, to the
// object and field.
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
        // Undoes the previous case's broken file; otherwise the start-up could stop at that one
        // and name the wrong file.
        SetUp();  // a fresh copy for each case
        WriteText(content.path() / c.file, c.text);
        // The data folder is a path that does not exist yet, so finding it absent afterwards shows
        // that the run stopped before creating anything there.
        const auto r = RunBrisko({"--headless", "--frames", "2", "--content-dir", content.str(),
                                  "--data-dir", (data.path() / "d").string()});
        EXPECT_EQ(r.exitCode, 1) << c.file << ": " << r.err;
        for (const auto& m : c.mentions)
            EXPECT_NE(r.err.find(m), std::string::npos) << c.file << ": " << r.err;
        EXPECT_FALSE(std::filesystem::exists(data.path() / "d"))
            << "nothing is written to the data folder";
    }
}

// The root state has two ways to start, the asset's own setting and a component in the first
// scene. The cases try each alone and then neither.
TEST_F(BrokenContent, RootStartsByItselfOnlyWhenTheAssetSaysSoOrASceneComponentDoes) {
    const std::string manual = R"({"type":"GameStatesManager","fields":{"autoInitialize":false}})";
    // This text replaces the whole first scene and not just a part, so it also has to bring the
    // screen transition object along.
    const std::string withStarter =
        R"({"objects":[{"name":"Game","components":[{"type":"RootStateInitializer"}]},)"
        R"({"name":"ScreenTransition","prefab":"ui/ScreenTransition"}]})";
    struct Case {
        const char* what;
        // True leaves the shipped asset untouched, so the "auto" case relies on that asset turning
        // the setting on; false writes the manual version over it.
        bool autoInitialize;
        bool starterInScene;
        bool rootEntered;
    } cases[] = {
        {"auto", true, false, true},
        {"neither", false, false, false},
        {"scene component", false, true, true},
    };
    for (const auto& c : cases) {
        // Restores the shipped files so that a case does not depend on what the one before it
        // replaced.
        SetUp();
        if (!c.autoInitialize)
            WriteText(content.path() / "assets/managers/GameStatesManager.json", manual);
        if (c.starterInScene) WriteText(content.path() / "scenes/First.json", withStarter);
        const auto r = RunBrisko({"--headless", "--frames", "3", "--content-dir", content.str(),
                                  "--data-dir", data.str()});
        // A run whose root state never starts is still a successful run, so the exit code cannot
        // tell the cases apart; only the log can.
        ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
        // Compares whether the message was found with what the case expects, so one check covers
        // both the runs that must enter the root state and the one that must not.
        EXPECT_EQ(r.out.find("Root State") != std::string::npos, c.rootEntered) << c.what << "\n"
                                                                                << r.out;
    }
}

}  // namespace
