// The --print-save and --write-save support commands: good input, and bad input that gets one
// line of error and writes nothing.
#include "game/savefile/SaveCommands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/content/AtomicFile.h"
#include "game/savefile/SaveCodec.h"
#include "tests/support/TempFolder.h"

namespace SaveSystem {
namespace {
namespace fs = std::filesystem;

// The name mixes scripts and an emoji, and "VERSION" stands first in one member and last in the
// other, so the round trip can't rely on its position.
const char* const GoodInput = R"({
  "General": {"VERSION": 0, "CurrentLevel": 12, "CurrentBonusLevel": 10},
  "GeneralGameplay": {"PlayerName": "Zoë 玩家 플레이어 🎮", "Sound": false, "VERSION": 0}
})";

// EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in functions
// returning void.
std::string ReadBytes(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(engine::ReadWholeFile(path, bytes)) << path;
    return bytes;
}

// True when the first line break is also the last character. "a\nb\n" fails, as its first break is
// at 1 and its last character at 3.
bool IsOneLine(const std::string& text) {
    return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

TEST(SaveCommands, WriteThenPrintRoundTripsTheDocument) {
    TempFolder folder;
    const fs::path file = folder / "brisko.dat";
    // String streams take the place of standard input and output, so the commands run inside the
    // test process.
    std::istringstream in(GoodInput);
    std::ostringstream out, err;
    ASSERT_EQ(WriteSaveCommand(file, in, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(*SaveCodec::Decode(ReadBytes(file)).document, Json::parse(GoodInput));

    ASSERT_EQ(PrintSaveCommand(file, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(Json::parse(out.str()), Json::parse(GoodInput));
    // Printed for people: names as they read, members in file order.
    EXPECT_NE(out.str().find("Zoë 玩家 플레이어 🎮"), std::string::npos) << out.str();
    // "General" also begins "GeneralGameplay". If the longer key were printed first, both searches
    // would find the same position and the strict comparison would fail.
    EXPECT_LT(out.str().find("General"), out.str().find("GeneralGameplay"));

    // What was printed can be written back unchanged.
    std::istringstream printed(out.str());
    // Read before the second write replaces the file, so the comparison covers formatting and
    // member order as well as values.
    const std::string before = ReadBytes(file);
    ASSERT_EQ(WriteSaveCommand(file, printed, err), 0) << err.str();
    EXPECT_EQ(ReadBytes(file), before);
}

TEST(SaveCommands, WriteRefusesAMemberOfTheWrongTypeNamingIt) {
    struct Case {
        const char* input;
        const char* error;
    };
    // The expected errors show how a place is named: quoted keys joined by dots, then an array
    // index counted from 0. In [1, null] the 1 passes and the null is reported as [1]. A fraction
    // is refused where an integer belongs, and 1 does not pass for a boolean.
    const Case cases[] = {
        {R"({"General": {"VERSION": 0, "CurrentLevel": "three"}})",
         R"("General"."CurrentLevel" is of JSON type string, not an integer)"},
        {R"({"General": {"VERSION": 0, "CurrentBonusLevel": 2.5}})",
         R"("General"."CurrentBonusLevel" is of JSON type number, not an integer)"},
        {R"({"GeneralGameplay": {"VERSION": 0, "Sound": 1}})",
         R"("GeneralGameplay"."Sound" is of JSON type number, not a boolean)"},
        {R"({"GeneralGameplay": {"VERSION": 0, "JoystickSize": "big"}})",
         R"("GeneralGameplay"."JoystickSize" is of JSON type string, not a number)"},
        {R"({"Player Inventory": {"VERSION": 0, "Items": {"Coin": 5, "Key": "2"}}})",
         R"("Player Inventory"."Items"."Key" is of JSON type string, not an integer)"},
        {R"({"Skins": {"VERSION": 0, "OwnedIds": "Sky"}})",
         R"("Skins"."OwnedIds" is of JSON type string, not an array of strings)"},
        {R"({"Pets": {"VERSION": 0, "Owned": [1, null]}})",
         R"("Pets"."Owned"[1] is of JSON type null, not an integer)"},
    };
    TempFolder folder;
    const fs::path file = folder / "brisko.dat";
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream err;
        EXPECT_EQ(WriteSaveCommand(file, in, err), 1) << c.input;
        // The whole text is compared, so anything printed besides this one line fails the case.
        EXPECT_EQ(err.str(),
                  std::string("brisko: standard input is not a save document: ") + c.error + "\n");
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST(SaveCommands, RootKeysAndMembersTheGameDoesNotKnowAreKeptUnchecked) {
    // "FutureThing" has no "VERSION" and "Skins" has version 99, yet both must come through. Data
    // the game doesn't know is carried along instead of being dropped or refused.
    const char* const input = R"({
      "General": {"VERSION": 0, "CurrentLevel": 3, "FutureMember": "x"},
      "FutureThing": {"x": 1},
      "Skins": {"VERSION": 99, "Sparkle": [true]}
    })";
    TempFolder folder;
    const fs::path file = folder / "brisko.dat";
    std::istringstream in(input);
    std::ostringstream out, err;
    ASSERT_EQ(WriteSaveCommand(file, in, err), 0) << err.str();
    ASSERT_EQ(PrintSaveCommand(file, out, err), 0) << err.str();
    EXPECT_EQ(Json::parse(out.str()), Json::parse(input));
}

TEST(SaveCommands, WriteRefusesWhatIsNotASaveDocument) {
    // The last input nests 100 arrays inside two objects, past the depth limit of 64, and never
    // closes them, so it is malformed in any case.
    const std::string inputs[] = {
        "",
        "not json",
        "[]",
        "{\"General\": 1}",
        "{\"General\": {\"CurrentLevel\": 1}}",
        "{\"General\": {\"VERSION\": 0}} trailing",
        "{\"General\": {\"VERSION\": 0, \"x\": \"bad \xFF utf-8\"}}",
        "{\"General\": {\"VERSION\": 0, \"x\": " + std::string(100, '[') + "}}",
    };
    TempFolder folder;
    const fs::path existing = folder / "existing.dat";
    engine::WriteFileAtomically(existing, "old bytes");
    for (const std::string& input : inputs) {
        // Each input is tried on a path without a file and on one that holds a file. A refused
        // write must neither create the first nor touch the second.
        for (const fs::path& file : {fs::path(folder / "new.dat"), existing}) {
            std::istringstream in(input);
            std::ostringstream err;
            EXPECT_EQ(WriteSaveCommand(file, in, err), 1) << input;
            EXPECT_TRUE(IsOneLine(err.str())) << err.str();
        }
        EXPECT_FALSE(fs::exists(folder / "new.dat"));
        EXPECT_EQ(ReadBytes(existing), "old bytes");
    }
}

TEST(SaveCommands, WriteReportsAFileThatCannotBeWritten) {
    TempFolder folder;
    // A regular file stands where the path needs a folder, so the write fails even for root, whom
    // a read-only folder would not stop. The input is valid, which leaves the write as the only
    // cause of the error.
    engine::WriteFileAtomically(folder / "file", "x");
    std::istringstream in(GoodInput);
    std::ostringstream err;
    EXPECT_EQ(WriteSaveCommand(folder / "file/brisko.dat", in, err), 1);
    EXPECT_TRUE(IsOneLine(err.str())) << err.str();
    EXPECT_NE(err.str().find("file/brisko.dat"), std::string::npos) << err.str();
}

TEST(SaveCommands, PrintRefusesABadFileAndLeavesItWhereItIs) {
    struct Case {
        const char* what;
        std::string bytes;  // the file's bytes; the "missing" case has no file
        const char* errorPart;
    };
    // Encode doesn't check for "VERSION", which is how the last case gets a well-scrambled file
    // that only the document check refuses.
    const Case cases[] = {
        {"missing", "", "no save file"},
        {"corrupt", "\xFF\xFE garbage", "not UTF-8"},
        {"unscrambled JSON", "{\"General\": {\"VERSION\": 0}}", "not JSON"},
        {"missing VERSION", SaveCodec::Encode(Json{{"General", Json::object()}}),
         "El archivo NO contiene la VersionKey 'VERSION'"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const fs::path file = folder / "brisko.dat";
        // `what` also selects the case without a file. It is compared as a std::string because
        // comparing two char pointers would compare addresses.
        if (c.what != std::string("missing")) engine::WriteFileAtomically(file, c.bytes);
        std::ostringstream out, err;
        EXPECT_EQ(PrintSaveCommand(file, out, err), 1) << c.what;
        // Nothing may reach the output before the file has been accepted, or a caller redirecting
        // it would keep part of a document.
        EXPECT_EQ(out.str(), "") << c.what;
        EXPECT_TRUE(IsOneLine(err.str())) << err.str();
        EXPECT_NE(err.str().find(c.errorPart), std::string::npos) << err.str();
        if (c.what != std::string("missing")) {
            // Loading through SaveFile moves a bad file aside, but printing must only read. The
            // same bytes and a single folder entry show that nothing was renamed, copied or left
            // behind.
            EXPECT_EQ(ReadBytes(file), c.bytes);
            EXPECT_EQ(
                std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator{}), 1);
        }
    }
}

}  // namespace
}  // namespace SaveSystem
