// End-to-end record and replay: a scripted level, an autoplayed run that starts from a saved
// game and a window run are recorded and played back, headless and in the window, and give the
// same event log and save file; a recording made on other content is refused naming the files;
// damaged recordings are clear errors (exit 2), never a crash; a recorded button press that
// cannot be made stops the replay as drift (exit 3).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/RunBrisko.h"

namespace {

using namespace e2e;
using Json = nlohmann::ordered_json;

// A fresh start: the first level's message closed, a tap, a drag that passes, the window's focus
// lost (the level pauses with the settings) and back, the settings closed, Space to win.
const char* kLevelScript =
    "wait-until-state GameplayState 20\n"
    "wait 1\n"
    "click TextWithImageWindow/MainContainer/Panel/OkButton\n"
    "wait 1\n"
    "touch-down 270 300\n"
    "touch-up\n"
    "wait 3\n"
    "touch-down 270 300\n"
    "frames 1\n"
    "touch-move 250 420\n"
    "wait 0.8\n"
    "touch-up\n"
    "wait 1\n"
    "focus-lost\n"
    "wait 1\n"
    "focus-gained\n"
    "click Canvas/Settings/MainContainer/Panel/CloseButton\n"
    "wait 1\n"
    "key-press space\n"
    "wait 3\n"
    "quit\n";

// What a run leaves behind: its event log, its save file and the save's document.
struct Outcome {
    RunResult result;
    std::string events, save, document, prefs;
};

Outcome OutcomeOf(RunResult result, const TempDir& data, const std::filesystem::path& events) {
    Outcome o{std::move(result), ReadAll(events), ReadAll(SaveFileIn(data)), SavedDocument(data),
              ReadAll(data.path() / "prefs.json")};
    return o;
}

// A recorded run on `data` (args added to --data-dir, --events and --record).
Outcome Record(const TempDir& data, const TempDir& io, std::vector<std::string> args) {
    const auto events = io.path() / "recorded.jsonl";
    args.insert(args.end(), {"--data-dir", data.str(), "--events", events.string(), "--record",
                             (io.path() / "run.rec").string()});
    return OutcomeOf(RunBrisko(args), data, events);
}

// The recording in `io` played back into a fresh data folder.
Outcome Replay(const TempDir& io, bool headless = true) {
    const TempDir data;
    const auto events = data.path() / "replayed.jsonl";
    std::vector<std::string> args = {"--replay",   (io.path() / "run.rec").string(),
                                     "--data-dir", data.str(),
                                     "--events",   events.string()};
    if (headless) args.push_back("--headless");
    return OutcomeOf(RunBrisko(args), data, events);
}

// The save file holds no times or other run-dependent values, and its scrambling is fixed, so a
// faithful replay writes the same bytes; the documents are compared too, for a readable failure.
void ExpectSameOutcome(const Outcome& recorded, const Outcome& replayed) {
    ASSERT_EQ(recorded.result.exitCode, 0) << recorded.result.err;
    ASSERT_EQ(replayed.result.exitCode, 0) << replayed.result.err;
    ASSERT_FALSE(recorded.events.empty());
    EXPECT_EQ(replayed.events, recorded.events);
    EXPECT_EQ(replayed.document, recorded.document);
    EXPECT_TRUE(replayed.save == recorded.save) << "the save files differ in their bytes";
    EXPECT_EQ(replayed.prefs, recorded.prefs);
}

std::string ScriptFile(const TempDir& io, const std::string& script) {
    const auto path = io.path() / "script.txt";
    WriteText(path, script);
    return path.string();
}

TEST(Replay, AScriptedLevelReplaysToTheSameEventLogAndSave) {
    const TempDir data, io;
    const Outcome recorded =
        Record(data, io, {"--headless", "--seed", "7", "--script", ScriptFile(io, kLevelScript)});
    EXPECT_NE(recorded.events.find(R"("status":"complete")"), std::string::npos)
        << "the script wins its level: " << recorded.events;
    // The settings' close button is there only if the replay lost the focus too.
    const std::string recording = ReadAll(io.path() / "run.rec");
    EXPECT_NE(recording.find(R"("input":"focus-lost")"), std::string::npos);
    EXPECT_NE(recording.find(R"("path":"Canvas/Settings/MainContainer/Panel/CloseButton")"),
              std::string::npos);
    const Outcome replayed = Replay(io);
    ExpectSameOutcome(recorded, replayed);
    EXPECT_NE(replayed.result.out.find("replay: "), std::string::npos) << replayed.result.out;
}

TEST(Replay, AnAutoplayRunFromASavedGameReplaysFromTheSameStart) {
    const TempDir data, io;
    WriteSave(data, LevelSave(1));
    const Outcome recorded = Record(data, io, {"--headless", "--seed", "5", "--autoplay", "2"});
    const std::string recording = ReadAll(io.path() / "run.rec");
    const Json header = Json::parse(recording.substr(0, recording.find('\n')));
    EXPECT_TRUE(header["dataFolder"].contains("brisko.dat")) << header["dataFolder"].dump();
    // The replay's folder starts empty: the saved game comes from the recording.
    ExpectSameOutcome(recorded, Replay(io));
}

// While it lives, the leak checker of sanitizer builds is off for the runs started: a window run
// closes its GL context at exit and the driver unloads itself, leaving allocations of a module
// that is gone, which the checker cannot tell from ours.
class NoLeakCheck {
public:
    NoLeakCheck() : old_(std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "") {
        ::setenv("ASAN_OPTIONS", (old_ + ":detect_leaks=0").c_str(), 1);
    }
    ~NoLeakCheck() { ::setenv("ASAN_OPTIONS", old_.c_str(), 1); }
    NoLeakCheck(const NoLeakCheck&) = delete;
    NoLeakCheck& operator=(const NoLeakCheck&) = delete;

private:
    std::string old_;
};

// A window run steps frames with measured times; the replay steps them with the recorded ones,
// headless or in the window.
TEST(Replay, AWindowRunReplaysHeadlessAndInTheWindow) {
    const NoLeakCheck windowRuns;
    const TempDir data, io;
    const Outcome recorded =
        Record(data, io, {"--seed", "3", "--script", ScriptFile(io, kLevelScript)});
    EXPECT_NE(ReadAll(io.path() / "run.rec").find(R"("input":"frame-time")"), std::string::npos);
    ExpectSameOutcome(recorded, Replay(io, true));
    ExpectSameOutcome(recorded, Replay(io, false));
}

// A short headless run's recording, its lines.
std::vector<std::string> ShortRecording(const TempDir& io,
                                        const std::vector<std::string>& extra = {}) {
    const TempDir data;
    std::vector<std::string> args = {"--headless", "--frames", "30", "--script",
                                     ScriptFile(io,
                                                "frames 5\ntouch-down 100 100\nframes 2\n"
                                                "touch-up\nkey-press a\n")};
    args.insert(args.end(), extra.begin(), extra.end());
    Record(data, io, args);
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(io.path() / "run.rec"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_GE(lines.size(), 3u);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

TEST(Replay, ARecordingMadeOnOtherContentIsRefusedNamingTheFiles) {
    const TempDir content, io;
    std::filesystem::copy(BRISKO_CONTENT_DIR, content.path(),
                          std::filesystem::copy_options::recursive);
    ShortRecording(io, {"--content-dir", content.str()});
    const auto first = content.path() / "scenes" / "First.json";
    WriteText(first, ReadAll(first) + " ");
    WriteText(content.path() / "scenes" / "Extra.json", "{}");

    const TempDir data;
    const auto r = RunBrisko({"--replay", (io.path() / "run.rec").string(), "--headless",
                              "--content-dir", content.str(), "--data-dir", data.str()});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("recorded on other content"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("scenes/First.json differs"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("scenes/Extra.json is new"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(SaveFileIn(data))) << "refused before any frame";
}

// Damaged, cut or forged recordings: each a clear error with exit code 2, none a crash.
TEST(Replay, DamagedRecordingsAreClearErrors) {
    const TempDir io;
    const std::vector<std::string> good = ShortRecording(io);
    const std::string header = good.front(), end = good.back();
    const auto edited = [&](auto change) {
        Json j = Json::parse(header);
        change(j);
        std::vector<std::string> lines = good;
        lines.front() = j.dump();
        return Joined(lines);
    };
    const auto withInputs = [&](const std::vector<std::string>& inputs, const std::string& last) {
        std::vector<std::string> lines = {header};
        lines.insert(lines.end(), inputs.begin(), inputs.end());
        lines.push_back(last);
        return Joined(lines);
    };
    const std::string whole = Joined(good);
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"empty", "", "is empty, not a recording"},
        {"not JSON", "recording of a run\n", "not one JSON object"},
        {"an array", "[1, 2]\n" + end + "\n", "not one JSON object"},
        {"another program's", "{\"recording\":\"other\"}\n", "is not a brisko recording"},
        {"header only", header + "\n", "without its end line"},
        {"cut mid-line", whole.substr(0, whole.size() - 6), "cut short"},
        {"cut mid-header", header.substr(0, header.size() / 2), "cut short"},
        {"a later version", edited([](Json& j) { j["version"] = 99; }), "version 99"},
        {"no seed", edited([](Json& j) { j.erase("seed"); }), "has no \"seed\""},
        {"negative seed", edited([](Json& j) { j["seed"] = -4; }), "\"seed\" needs"},
        {"zero frame time", edited([](Json& j) { j["frameTime"] = 0; }), "\"frameTime\" needs"},
        {"tiny screen", edited([](Json& j) {
             j["screen"] = {10, 10};
         }),
         "\"screen\" needs"},
        {"damaged content list",
         edited([](Json& j) { j["content"]["files"]["scenes/First.json"] = "0000000000000000"; }),
         "content list is damaged"},
        {"a data file outside the folder",
         edited([](Json& j) { j["dataFolder"]["../escape"] = "AAAA"; }), "is not a file name"},
        {"a data file that is a path",
         edited([](Json& j) { j["dataFolder"]["sub/brisko.dat"] = "AAAA"; }), "is not a file name"},
        {"bad base64", edited([](Json& j) { j["dataFolder"]["brisko.dat"] = "A*=="; }), "base64"},
        {"unknown input", withInputs({R"({"frame":1,"input":"teleport"})"}, end),
         "unknown input \"teleport\""},
        {"unknown key", withInputs({R"({"frame":1,"input":"key-down","key":"Shift"})"}, end),
         "unknown key"},
        {"a touch without y", withInputs({R"({"frame":1,"input":"touch-down","x":3})"}, end),
         "has no \"y\""},
        {"a touch at text", withInputs({R"({"frame":1,"input":"touch-move","x":"a","y":1})"}, end),
         "\"x\" needs a number"},
        {"frames going back",
         withInputs({R"({"frame":5,"input":"touch-up"})", R"({"frame":2,"input":"touch-up"})"},
                    end),
         "\"frame\" needs a whole number from 5"},
        {"a negative frame", withInputs({R"({"frame":-1,"input":"touch-up"})"}, end),
         "\"frame\" needs"},
        {"an end before the last input",
         withInputs({R"({"frame":40,"input":"touch-up"})"}, R"({"end":30,"how":"done"})"),
         "\"end\" needs a whole number from 40"},
        {"an unknown ending", withInputs({}, R"({"end":30,"how":"crashed"})"), "\"how\" needs"},
        {"a line after the end",
         whole + R"({"frame":31,"input":"touch-up"})"
                 "\n",
         "a line after the end line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir data, dir;
        const auto file = dir.path() / "bad.rec";
        WriteText(file, c.text);
        const auto r =
            RunBrisko({"--replay", file.string(), "--headless", "--data-dir", data.str()});
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_TRUE(r.err.starts_with("brisko: " + file.string())) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    const TempDir data;
    const auto folder = RunBrisko({"--replay", io.str(), "--headless", "--data-dir", data.str()});
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_NE(folder.err.find("not a file"), std::string::npos) << folder.err;
    const auto missing = RunBrisko({"--replay", (io.path() / "none.rec").string(), "--headless"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("cannot open the recording"), std::string::npos) << missing.err;
}

// A replay takes its seed, settings and inputs from the recording, and never writes over a data
// folder that holds a game.
TEST(Replay, RefusesWhatWouldChangeTheRecordedRun) {
    const TempDir io, used;
    ShortRecording(io);
    const std::string file = (io.path() / "run.rec").string();
    WriteSave(used, LevelSave(2));
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--replay", file, "--seed", "3"}, "--seed"},
        {{"--replay", file, "--frame-dt", "0.02"}, "--frame-dt"},
        {{"--replay", file, "--window", "600x800"}, "--window"},
        {{"--replay", file, "--script", file}, "--script"},
        {{"--replay", file, "--autoplay", "1"}, "--autoplay"},
        {{"--replay", file, "--record", file + ".again"}, "--record"},
        {{"--replay", file, "--headless", "--data-dir", used.str()}, "empty --data-dir"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        const auto r = RunBrisko(args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
    EXPECT_TRUE(ReadAll(SaveFileIn(used)).size() > 0) << "the folder's game is kept";
}

// A recorded press of a button that is not there now means the game went another way.
TEST(Replay, APressThatCannotBeMadeStopsTheReplayAsDrift) {
    const TempDir io;
    std::vector<std::string> lines = ShortRecording(io);
    lines.insert(lines.end() - 1, R"({"frame":12,"input":"click","path":"Canvas/NoSuchButton"})");
    WriteText(io.path() / "run.rec", Joined(lines));
    const TempDir data;
    const auto r = RunBrisko(
        {"--replay", (io.path() / "run.rec").string(), "--headless", "--data-dir", data.str()});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("frame 12"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Canvas/NoSuchButton"), std::string::npos) << r.err;
}

// The run helpers record every game run of a test; the recording replays.
TEST(Replay, TheRunHelpersRecordEachRun) {
    const TempDir data;
    ASSERT_EQ(RunScript(data, "frames 20\ntouch-down 10 10\ntouch-up\nquit\n").exitCode, 0);
    const std::vector<std::filesystem::path> files = RecordingsOfThisTest();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(ReadAll(files[0]).find(R"("input":"touch-down")"), std::string::npos);
    const TempDir again;
    const auto r =
        RunBrisko({"--replay", files[0].string(), "--headless", "--data-dir", again.str()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
