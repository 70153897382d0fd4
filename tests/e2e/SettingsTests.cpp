// End-to-end runs of the settings screen: every control writes its preference and saves, the
// screen binds its handlers once however often it opens, and the quality choice lands in the
// preference store at once and in the save file when the settings close.
#include <gtest/gtest.h>

#include <csignal>

#include <string>
#include <vector>

#include "tests/e2e/RunBrisko.h"

namespace {

using namespace e2e;

// Script commands name an object by its full path in the scene. This path is complete, while
// kPanel ends in a slash so that a child such as "Sound/Toggle" can be appended to it directly.
constexpr const char* kOpen = "OverlayCanvas/Main/MainContainer/SettingsButton";
constexpr const char* kPanel = "Canvas/Settings/MainContainer/Panel/";

// Runs `script` once the main menu is up.
RunResult RunFromTheMenu(const TempDir& dir, const std::string& script) {
    // Every caller writes a save at level 3 first: without one, a first start goes straight into
    // level 0, and the menu this prefix waits for would not be there.
    return RunScript(dir, "wait-until-state MainMenuState 20\nwait 1\n" + script);
}

// Returns script text and runs nothing, so a test can chain Open and Close in any order. Each
// fragment ends with a newline, because the script holds one command per line and the caller
// appends the next command straight after it. The wait lets the screen settle before that command.
std::string Open() {
    return std::string("click ") + kOpen + "\nwait 0.6\n";
}
std::string Close() {
    return std::string("click ") + kPanel + "CloseButton\nwait 0.6\n";
}

// Counts the lines from index `from` to the end that contain `text`; a line holding it twice still
// counts once. The loop restarts one line past each hit and ends on the -1 that IndexOf returns
// when nothing is left.
int Count(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    int n = 0;
    for (int i = IndexOf(lines, text, from); i >= 0; i = IndexOf(lines, text, i + 1)) ++n;
    return n;
}

// Each run dumps the save three times: before the press, after it and after closing. The "save: "
// lines then split the log into stretches, so every save message can be assigned to the press or
// to the closing.
TEST(Settings, EachToggleFlipsItsPreferenceAndSavesOnce) {
    // The row in the panel and the member in the save can differ in name: "Notifications" is
    // stored as "Notification" and "Joystick" as "ShowJoystick".
    struct Case {
        const char* row;
        const char* member;
    } cases[] = {{"Sound", "\"Sound\":false"},
                 {"Music", "\"Music\":false"},
                 {"Vibration", "\"Vibration\":false"},
                 {"Notifications", "\"Notification\":false"},
                 {"Joystick", "\"ShowJoystick\":false"}};
    for (const Case& c : cases) {
        // A new folder for each row keeps one toggle's saved result out of the next row's starting
        // state.
        TempDir dir;
        WriteSave(dir, LevelSave(3));
        const auto r =
            RunFromTheMenu(dir, Open() + "dump-save\nclick " + kPanel + c.row +
                                    "/Toggle\ndump-save\n" + Close() + "dump-save\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << c.row << ": " << r.err;
        const auto lines = r.OutLines();
        const int before = IndexOf(lines, "save: ");
        ASSERT_GE(before, 0) << r.out;
        // The value must not be off yet, otherwise finding it off after the press would prove
        // nothing.
        EXPECT_EQ(lines[before].find(c.member), std::string::npos) << c.row;
        const int after = IndexOf(lines, "save: ", before + 1);
        ASSERT_GT(after, before) << r.out;
        EXPECT_NE(lines[after].find(c.member), std::string::npos) << c.row << ": " << lines[after];
        // The press saves once; closing the settings saves once more.
        const int closed = IndexOf(lines, "save: ", after + 1);
        ASSERT_GT(closed, after) << r.out;
        EXPECT_EQ(Count(lines, "File saved at:", before) - Count(lines, "File saved at:", after), 1)
            << c.row << ": " << r.out;
        // The same subtraction for the stretch up to the third dump. A save logged after that dump
        // is in both counts and cancels out.
        EXPECT_EQ(Count(lines, "File saved at:", after) - Count(lines, "File saved at:", closed), 1)
            << c.row << ": " << r.out;
        EXPECT_NE(lines[closed].find(c.member), std::string::npos) << c.row;
    }
}

// Opens the settings four times and closes them three times, so the press happens on the fourth
// visit. Handlers added again on each visit would all answer that one press.
TEST(Settings, ReopeningBindsEachHandlerOnce) {
    TempDir dir;
    WriteSave(dir, LevelSave(3));
    const auto r = RunFromTheMenu(dir, Open() + Close() + Open() + Close() + Open() + Close() +
                                           Open() + "dump-save\nclick " + kPanel +
                                           "Vibration/Toggle\ndump-save\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.OutLines();
    const int before = IndexOf(lines, "save: ");
    const int after = IndexOf(lines, "save: ", before + 1);
    ASSERT_GT(after, before) << r.out;
    // One press: one flip, one save and one warning pulse (four bound handlers would pulse four
    // times).
    EXPECT_NE(lines[before].find("\"Vibration\":true"), std::string::npos);
    // Catches an even number of handlers, whose flips cancel out and leave the value true. An odd
    // number would still end at false, which is why the saves and pulses are counted as well.
    EXPECT_NE(lines[after].find("\"Vibration\":false"), std::string::npos) << lines[after];
    // This count runs to the end of the log, so the script quits with the settings still open;
    // closing them would add a second save.
    EXPECT_EQ(Count(lines, "File saved at:", before), 1) << r.out;
    EXPECT_EQ(Count(lines, "Haptics: warning", before), 1) << r.out;
}

// Both runs share one folder on purpose: the second start has to find the preferences that the
// first one left.
TEST(Settings, QualityGoesToThePreferencesAtOnceAndToTheSaveOnClosing) {
    TempDir dir;
    WriteSave(dir, LevelSave(3));
    const auto first = RunFromTheMenu(dir, Open() + "click " + kPanel + "Quality/Low\ndump-save\n" +
                                               Close() + "dump-save\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto lines = first.OutLines();
    // The folder held no preferences, so the first run has to choose a default level and say so.
    EXPECT_GE(IndexOf(lines, "QUALITY MANAGER: Seteo la calidad por default"), 0) << first.out;
    // The preference file puts a space after the colon and the dumped save does not, so the two
    // search texts are not interchangeable. The file is read after the run has ended, so this
    // shows the value but not when it was written; the next test settles the timing.
    EXPECT_NE(ReadAll(dir.path() / "prefs.json").find("\"QualitySettings\": 0"), std::string::npos);
    const int open = IndexOf(lines, "save: ");
    const int closed = IndexOf(lines, "save: ", open + 1);
    // If no dump was printed, both indexes are -1 and the strict comparison fails before `lines`
    // is indexed.
    ASSERT_GT(closed, open);
    // The save file's copy is written when the settings state is left.
    EXPECT_NE(lines[closed].find("\"GraphicsQuality\":0"), std::string::npos) << lines[closed];

    // A second start uses the stored level: no default choice, the selector shows low.
    const auto second = RunFromTheMenu(dir, "quit\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(IndexOf(second.OutLines(), "Seteo la calidad por default"), -1) << second.out;
    EXPECT_NE(ReadAll(dir.path() / "prefs.json").find("\"QualitySettings\": 0"), std::string::npos);
}

// Each button gets two runs: one killed while the settings are open, which shows when the
// preference is written, and one closed normally, which shows the level in the save.
TEST(Settings, EachQualityButtonWritesThePreferenceAtOnceAndTheSaveOnClosing) {
    const struct {
        const char* button;
        int level;
    } cases[] = {{"Low", 0}, {"Medium", 1}, {"High", 2}};
    for (const auto& c : cases) {
        TempDir dir;
        WriteSave(dir, LevelSave(3));
        const std::string stored = "\"QualitySettings\": " + std::to_string(c.level);
        // Another level is stored, so the press is what changes it.
        const auto storeOther = [&] {
            // Picks a valid level that differs from the one under test: 0 stores 1, 1 stores 2,
            // and 2 wraps round to 0.
            WriteText(dir.path() / "prefs.json",
                      "{\"QualitySettings\": " + std::to_string((c.level + 1) % 3) + "}\n");
        };
        storeOther();
        // Killed right after the press while the settings are still open (the pictures after
        // the marker only keep the run busy for a few seconds): nothing written at closing or
        // at exit can be what holds the new level.
        const auto marker = dir.path() / "pressed.png";
        std::string busy;
        for (int i = 0; i < 100; ++i)
            busy += "screenshot " + (dir.path() / "busy.png").string() + "\n";
        // The marker picture is the command right after the click, so once it exists the press has
        // been carried out. The script has no quit and never closes the settings.
        WriteText(dir.path() / "script.txt",
                  "wait-until-state MainMenuState 20\nwait 1\n" + Open() + "click " + kPanel +
                      "Quality/" + c.button + "\nscreenshot " + marker.string() + "\n" + busy);
        const auto killed = RunBriskoAndSignal({"--headless", "--data-dir", dir.str(), "--script",
                                                (dir.path() / "script.txt").string()},
                                               marker, "PNG", SIGKILL);
        // Confirms that the signal ended the run. Had it finished by itself, the preference could
        // have been written on the way out.
        EXPECT_EQ(killed.signal, SIGKILL) << c.button << ": " << killed.err;
        EXPECT_NE(ReadAll(dir.path() / "prefs.json").find(stored), std::string::npos)
            << c.button << ": " << ReadAll(dir.path() / "prefs.json");

        // The killed run left the new level in the file, so another one is put back; otherwise the
        // second run would start with the value it is meant to produce.
        storeOther();
        const auto r = RunFromTheMenu(dir, Open() + "click " + kPanel + "Quality/" + c.button +
                                               "\n" + Close() + "dump-save\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << c.button << ": " << r.err;
        const auto lines = r.OutLines();
        // The only dump comes after the closing, so the first match is already the save to check.
        const int closed = IndexOf(lines, "save: ");
        ASSERT_GE(closed, 0) << r.out;
        EXPECT_NE(lines[closed].find("\"GraphicsQuality\":" + std::to_string(c.level)),
                  std::string::npos)
            << c.button << ": " << lines[closed];
        EXPECT_NE(ReadAll(dir.path() / "prefs.json").find(stored), std::string::npos) << c.button;
    }
}

// No quality button is pressed here, so the corrected level must come from loading the preference:
// 7 drops to 2, the highest level, and -1 rises to 0, the lowest.
TEST(Settings, AStoredQualityOutsideTheLevelsIsClampedAndStoredBack) {
    const struct { int stored, level; } cases[] = {{7, 2}, {-1, 0}};
    for (const auto& c : cases) {
        TempDir dir;
        WriteSave(dir, LevelSave(3));
        WriteText(dir.path() / "prefs.json",
                  "{\"QualitySettings\": " + std::to_string(c.stored) + "}\n");
        const auto r = RunFromTheMenu(dir, Open() + Close() + "dump-save\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << c.stored << ": " << r.err;
        const auto lines = r.OutLines();
        // Warnings go to the error stream.
        EXPECT_NE(r.err.find("quality level " + std::to_string(c.stored) + " is outside 0-2"),
                  std::string::npos)
            << r.err;
        // A value outside the range still counts as stored, so it is clamped and not replaced by
        // the default choice.
        EXPECT_EQ(IndexOf(lines, "Seteo la calidad por default"), -1) << r.out;
        // Neither starting text contains the level expected here, so a match means the file was
        // rewritten.
        EXPECT_NE(ReadAll(dir.path() / "prefs.json")
                      .find("\"QualitySettings\": " + std::to_string(c.level)),
                  std::string::npos)
            << c.stored;
        const int saved = IndexOf(lines, "save: ");
        ASSERT_GE(saved, 0) << r.out;
        EXPECT_NE(lines[saved].find("\"GraphicsQuality\":" + std::to_string(c.level)),
                  std::string::npos)
            << c.stored << ": " << lines[saved];
    }
}

// Both links are clicked in a single run, and the log must show them in the order of the clicks.
TEST(Settings, LegalLinksAreOnlyLoggedHeadless) {
    TempDir dir;
    WriteSave(dir, LevelSave(3));
    const auto r = RunFromTheMenu(dir, Open() + "click " + kPanel + "PrivacyPolicyButton\nclick " +
                                           kPanel + "TermsOfUseButton\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.OutLines();
    const int privacy = IndexOf(lines, "Open link: https://");
    ASSERT_GE(privacy, 0) << r.out;
    EXPECT_NE(lines[privacy].find("privacy"), std::string::npos);
    // The search starts on the line after the privacy link, so one line cannot satisfy both
    // checks.
    EXPECT_GT(IndexOf(lines, "terms-of-use", privacy + 1), privacy) << r.out;
}

}  // namespace
