// The key-value preference store: round trip through prefs.json, kinds of values, bad files
// moved aside, and the data folder left alone until something is saved.
#include <gtest/gtest.h>

#include "engine/content/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "tests/content/ContentTestSupport.h"

using namespace engine;
using namespace content_test;

namespace {

class Prefs : public ContentTest {
protected:
    // No test here needs content files, so the engine is started before each test body.
    void SetUp() override { Boot(); }

    // The data folder must exist, since directory_iterator throws on a missing one. Callers write
    // prefs.json into it first.
    std::vector<std::filesystem::path> MovedAside() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(Data())) {
            if (e.path().filename().string().starts_with("prefs.json.bad-"))
                out.push_back(e.path());
        }
        return out;
    }
};

// The quotes and the ñ check escaping and UTF-8 on the way through the file. "Gone" is set and
// deleted before the save, so it must not come back.
TEST_F(Prefs, RoundTripThroughTheFile) {
    PlayerPrefs::SetInt("CurrentLanguage", 2);
    PlayerPrefs::SetFloat("Volume", 0.1f);
    PlayerPrefs::SetString("Name", "Ana \"la\" ñ");
    PlayerPrefs::SetInt("Gone", 1);
    PlayerPrefs::DeleteKey("Gone");
    EXPECT_FALSE(std::filesystem::exists(Data())) << "written before Save";
    PlayerPrefs::Save();

    // The new engine has nothing in memory, so the values below can only come from the file.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLanguage"), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ana \"la\" ñ");
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    EXPECT_NE(ReadFile(Data() / "prefs.json").find("\"Volume\": 0.1"), std::string::npos);
}

// Numbers aren't converted between kinds: the stored float 2.0 read as an int gives the fallback
// 7, not 2, and the stored int 3 read as a float gives 0.5, not 3.
TEST_F(Prefs, MissingKeysAndOtherKindsGiveTheFallback) {
    PlayerPrefs::SetInt("I", 3);
    PlayerPrefs::SetFloat("F", 2.0f);
    PlayerPrefs::SetString("S", "x");
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("F", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("S", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("I", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("I", "d"), "d");
    EXPECT_TRUE(PlayerPrefs::HasKey("S"));
    // A float that happens to be whole stays a float through the file.
    PlayerPrefs::Save();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetFloat("F"), 2.0f);
    // The fallback proves that the kind survived. Had the value been written as a plain 2, it
    // would have come back as an int.
    EXPECT_EQ(PlayerPrefs::GetInt("F", -1), -1);
}

// The texts are a cut-off object, an array, an object with a nested object, a boolean value and an
// empty file. One bad value rejects the whole file: the third text has a valid "A", yet the key
// must be absent.
TEST_F(Prefs, BadFilesAreMovedAsideAndTheStoreStartsEmpty) {
    const std::vector<std::string> bad = {"{ \"CurrentLanguage\": ", "[1, 2]",
                                          R"({ "A": 1, "B": { "nested": true } })",
                                          R"({ "A": true })", ""};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        // Removes what the previous round moved aside, so exactly one such file is expected each
        // time.
        std::filesystem::remove_all(Data());
        WriteFile(Data() / "prefs.json", text);
        Restart();
        // The capture starts after Restart and still sees the message, so the file is read on the
        // first access, which is HasKey below, and not at start-up.
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("A"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("moved it to prefs.json.bad-"), std::string::npos)
            << log.Lines()[0];
        const auto moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        // The user's text is kept byte for byte under the new name, and the old name is free for
        // the next save.
        EXPECT_EQ(ReadFile(moved[0]), text);
        EXPECT_FALSE(std::filesystem::exists(Data() / "prefs.json"));

        PlayerPrefs::SetInt("A", 1);
        PlayerPrefs::Save();
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("A"), 1);
    }
}

// Columns count from 1: in the first text 1e999 starts at column 13. Line breaks restart the
// count, so -1e400 on the second line is at column 12. The byte 0xff comes right after the opening
// quote, at column 9. Text that just ends has no position to give.
TEST_F(Prefs, UnreadableFilesAreExplainedInPlainWordsWithThePosition) {
    const struct {
        std::string text, reason;
    } cases[] = {
        {"{ \"Volume\": 1e999 }",
         "not valid JSON at line 1, column 13: the number 1e999 is too large"},
        {"{\n \"Volume\": -1e400 }",
         "not valid JSON at line 2, column 12: the number -1e400 is too large"},
        {"{ \"A\": 1,\n  \x01\x02 }", "not valid JSON at line 2, column 3: unexpected text near"},
        {"{ \"A\": \"\xff\" }", "not valid JSON at line 1, column 9: text that is not valid UTF-8"},
        {"{ \"A\": ", "the text ends before the JSON value is complete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::filesystem::remove_all(Data());
        WriteFile(Data() / "prefs.json", c.text);
        Restart();
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("Volume"));
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0];
        EXPECT_NE(line.find((Data() / "prefs.json").string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        // Neither the parser's internals nor the file's raw bytes reach the log.
        EXPECT_EQ(line.find("json.exception"), std::string::npos) << line;
        // Only printable ASCII is allowed, from space to tilde. The line also contains the path of
        // prefs.json, so the temporary folder's path must be plain ASCII too.
        for (unsigned char ch : line) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << line;
        EXPECT_EQ(MovedAside().size(), 1u);
    }
}

TEST_F(Prefs, TemporariesOfAnInterruptedSaveAreRemovedOnLoad) {
    WriteFile(Data() / "prefs.json", R"({ "A": 1 })");
    // The leftover is cut off and holds another value. Reading 1 below shows that it was neither
    // used nor merged.
    WriteFile(Data() / ".prefs.json.tmp-Ab12Cd", R"({ "A": 2 )");
    // The name differs in its first part, so this file isn't a leftover of prefs.json and must be
    // kept.
    WriteFile(Data() / ".other.tmp-Ab12Cd", "kept");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("A"), 1);
    EXPECT_FALSE(std::filesystem::exists(Data() / ".prefs.json.tmp-Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(Data() / ".other.tmp-Ab12Cd"));
}

TEST_F(Prefs, ReadingAndSavingNothingLeaveTheDataFolderAlone) {
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLanguage", 4), 4);
    // With no changes to write, Save succeeds without creating the folder.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(std::filesystem::exists(Data()));
}

TEST_F(Prefs, AFailedSaveIsReportedAndKeepsTheChanges) {
    // A regular file takes the folder's name, so the folder can't be created and the save has to
    // fail.
    WriteFile(Data(), "a file where the folder should be");
    PlayerPrefs::SetInt("A", 1);
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("PlayerPrefs: preferences not saved: "));
    }
    std::filesystem::remove(Data());
    // Nothing is set again before this second save. If the failed one had dropped the change or
    // marked it as saved, the value would be missing after the restart.
    EXPECT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("A"), 1);
}

// Shutting the engine down doesn't save; only an explicit Save() does.
TEST_F(Prefs, ResetWithTheEngineDropsUnsavedChanges) {
    PlayerPrefs::SetInt("A", 1);
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
}

}  // namespace
