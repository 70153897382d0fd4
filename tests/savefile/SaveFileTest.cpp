// The save file on disk: first start, save and load, and bad files moved aside, never lost.
#include "game/savefile/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/AtomicFile.h"
#include "tests/support/TempFolder.h"

namespace SaveSystem {
namespace {
namespace fs = std::filesystem;

using std::chrono::system_clock;

// 2026-12-23 07:36:05 UTC
const system_clock::time_point FixedTime = system_clock::from_time_t(1798011365);

// A failed read marks the test as failed but lets it run on, so a comparison after it may fail as
// well.
std::string ReadBytes(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(engine::ReadWholeFile(path, bytes)) << path;
    return bytes;
}

// Writes straight to the path, replacing what is there. The stream is a temporary that closes at
// the end of the statement, so the bytes are in the file before the next line runs.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// `level` tells one saved document from another, so a test can see which save a load returned.
Json SmallDocument(int level) {
    Json document = Json::object();
    document["General"] = {{"VERSION", 0}, {"CurrentLevel", level}, {"CurrentBonusLevel", 0}};
    document["Pets"] = {{"Owned", {1, 2}}, {"VERSION", 0}};
    return document;
}

// Scrambled plain text, for files that unscramble fine but hold the wrong thing.
std::string Scrambled(const std::string& text) {
    std::string out;  // ASCII scrambles to U+0100-U+017F: two UTF-8 bytes each
    for (char c : text) {
        // '{' is 0x7B and becomes 0x0121: the upper bits give 0xC4 and the lower six 0xA1. The key
        // is applied here by hand, so these files don't depend on the codec under test. Input must
        // be ASCII, as each byte is taken for a whole character.
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(c) ^ 0x015A);
        out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
    return out;
}

// Googletest builds a new fixture for each test, so every test starts with its own folder and an
// empty log.
class SaveFileTest : public testing::Test {
protected:
    // Each call gives a SaveFile that has not loaded yet, like a new start of the game on the same
    // folder. The clock stands still, which makes the names of files moved aside predictable. The
    // log callback holds `this`, so the SaveFile must not outlive the fixture.
    SaveFile MakeFile() {
        return SaveFile(
            path_, [this](std::string_view line) { log_.emplace_back(line); }, {},
            [] { return FixedTime; });
    }

    std::vector<fs::path> Entries() const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder_.Path())) {
            names.push_back(entry.path().filename());
        }
        // Directory iteration has no set order, so the names are sorted before tests compare them
        // with a list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Must stay declared before `path_`, whose initializer uses it.
    TempFolder folder_;
    fs::path path_ = folder_ / "brisko.dat";
    std::vector<std::string> log_;
};

TEST_F(SaveFileTest, FirstStartFindsNoFileAndWritesNothing) {
    SaveFile file = MakeFile();
    LoadResult result = file.Load();
    EXPECT_EQ(result.status, LoadStatus::Missing);
    EXPECT_FALSE(result.document);
    // A missing file is the normal first start, not an error, so nothing is logged.
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(Entries().empty());
}

TEST_F(SaveFileTest, SavedDocumentLoadsBack) {
    SaveFile file = MakeFile();
    file.Save(SmallDocument(4));
    file.Save(SmallDocument(5));
    // A second SaveFile does the loading, so the document can only come from disk. The single
    // entry checked below shows that saving twice left no temporary and moved nothing aside.
    LoadResult result = MakeFile().Load();
    ASSERT_EQ(result.status, LoadStatus::Loaded);
    EXPECT_EQ(*result.document, SmallDocument(5));
    EXPECT_EQ(Entries(), std::vector<fs::path>{"brisko.dat"});
}

TEST_F(SaveFileTest, BadFilesAreMovedAsideKeptAndNeverOverwritten) {
    const std::string good = SaveCodec::Encode(SmallDocument(9));
    struct Case {
        const char* what;
        std::string bytes;
        std::string reasonPart;
    };
    const Case cases[] = {
        {"corrupt", "\x8F\xFF\x00\x13 random bytes", "not UTF-8"},
        {"truncated", good.substr(0, good.size() / 4 * 2), "not JSON"},
        {"empty", "", "not JSON"},
        {"not JSON", Scrambled("this is no JSON"), "not JSON"},
        {"missing VERSION", Scrambled("{\"General\": {\"CurrentLevel\": 3}}"),
         "El archivo NO contiene la VersionKey 'VERSION' para el tipo de archivo: General"},
    };
    const fs::path aside = folder_ / "brisko.dat.bad-20261223T073605Z";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock never moves, so every case wants the same name. If the last case's file
        // stayed, this one would be moved to a name ending in -2.
        fs::remove(aside);
        WriteBytes(path_, c.bytes);

        SaveFile file = MakeFile();
        // All cases share one fixture, and the check below expects exactly one line from this
        // load.
        log_.clear();
        LoadResult result = file.Load();
        EXPECT_EQ(result.status, LoadStatus::MovedAside);
        EXPECT_FALSE(result.document);
        EXPECT_EQ(result.movedTo, aside);
        EXPECT_NE(result.error.find(c.reasonPart), std::string::npos) << result.error;
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_NE(log_[0].find(aside.string()), std::string::npos) << log_[0];
        EXPECT_NE(log_[0].find(c.reasonPart), std::string::npos) << log_[0];
        // The bad file has to be gone from its path, not just copied, so that the save below can't
        // overwrite the only copy.
        EXPECT_FALSE(fs::exists(path_));

        // The game goes on from its defaults and saves; the bad file stays as it was.
        file.Save(SmallDocument(1));
        EXPECT_EQ(ReadBytes(aside), c.bytes);
        EXPECT_EQ(*MakeFile().Load().document, SmallDocument(1));
    }
}

TEST_F(SaveFileTest, AFileTooLargeForASaveIsRefusedFromItsSizeBeforeItIsRead) {
    // Sparse: reading it whole would take 8 GiB of memory.
    WriteBytes(path_, "x");
    // 8 << 30 is 8589934592, too much for a 32-bit int, hence the wide type. The error quotes this
    // size beside the limit of 4194304.
    fs::resize_file(path_, std::uintmax_t{8} << 30);
    SaveFile file = MakeFile();
    LoadResult result = file.Load();
    EXPECT_EQ(result.status, LoadStatus::MovedAside);
    EXPECT_NE(result.error.find("too large: 8589934592 bytes, more than the 4194304 a save file "
                                "may hold"),
              std::string::npos)
        << result.error;
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("too large"), std::string::npos) << log_[0];
    // The file keeps its full size where it was moved, so nothing was cut off even though it was
    // refused.
    EXPECT_EQ(fs::file_size(result.movedTo), std::uintmax_t{8} << 30);
}

TEST_F(SaveFileTest, UnreadableFileIsMovedAsideToo) {
    fs::create_directory(path_);  // reading a folder fails
    LoadResult result = MakeFile().Load();
    // Something exists at the path, so this must not count as Missing: the next save would then
    // treat it as a first start.
    EXPECT_EQ(result.status, LoadStatus::MovedAside);
    EXPECT_TRUE(fs::is_directory(result.movedTo));
}

TEST_F(SaveFileTest, TakenQuarantineNamesGetACounter) {
    // Three bad starts within the same second. The first takes the plain name and the counter
    // begins at 2, so there is no -1.
    for (int i = 0; i < 3; ++i) {
        WriteBytes(path_, "bad " + std::to_string(i));
        MakeFile().Load();
    }
    EXPECT_EQ(Entries(), (std::vector<fs::path>{"brisko.dat.bad-20261223T073605Z",
                                                "brisko.dat.bad-20261223T073605Z-2",
                                                "brisko.dat.bad-20261223T073605Z-3"}));
    // The earliest file still has its own bytes, so later ones didn't replace it.
    EXPECT_EQ(ReadBytes(folder_ / "brisko.dat.bad-20261223T073605Z"), "bad 0");
    EXPECT_EQ(ReadBytes(folder_ / "brisko.dat.bad-20261223T073605Z-3"), "bad 2");
}

TEST_F(SaveFileTest, SaveBeforeAnyLoadMovesABadFileAsideFirst) {
    WriteBytes(path_, "bad");
    SaveFile file = MakeFile();
    // No Load has looked at the file yet, so Save must find out for itself that it is bad before
    // writing over it.
    file.Save(SmallDocument(2));
    EXPECT_EQ(ReadBytes(folder_ / "brisko.dat.bad-20261223T073605Z"), "bad");
    EXPECT_EQ(*MakeFile().Load().document, SmallDocument(2));
}

TEST_F(SaveFileTest, BadFileThatCannotBeMovedAsideIsNotOverwritten) {
    // Every name it could move to is taken.
    WriteBytes(path_, "bad");
    // Takes the plain name and then -2 to -1000. Empty files are enough, since a name counts as
    // taken once it exists. The test depends on SaveFile trying no more than these 1000 names.
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        WriteBytes(SaveFile::QuarantinePath(path_, FixedTime, attempt), "");
    }
    SaveFile file = MakeFile();
    LoadResult result = file.Load();
    EXPECT_EQ(result.status, LoadStatus::BadFileKept);
    EXPECT_FALSE(result.document);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("could not be moved aside"), std::string::npos) << log_[0];

    // Save tries the move again and throws when it fails, so losing the new save is preferred to
    // destroying the bad file.
    EXPECT_THROW(file.Save(SmallDocument(1)), engine::FileError);
    EXPECT_EQ(ReadBytes(path_), "bad");

    // Once a name is free again, the next save moves it there and writes.
    fs::remove(SaveFile::QuarantinePath(path_, FixedTime, 7));
    file.Save(SmallDocument(1));
    EXPECT_EQ(ReadBytes(SaveFile::QuarantinePath(path_, FixedTime, 7)), "bad");
    EXPECT_EQ(*MakeFile().Load().document, SmallDocument(1));
}

TEST_F(SaveFileTest, LoadRemovesTemporariesOfInterruptedWrites) {
    WriteBytes(folder_ / ".brisko.dat.tmp-a1B2c3", "partial");
    WriteBytes(folder_ / ".brisko.dat.tmp-longer-name", "not ours");
    WriteBytes(folder_ / ".prefs.json.tmp-a1B2c3", "not ours");
    // There is no save file in this test, so the cleanup must happen even when the load finds
    // nothing. Only the temporary with this file's prefix and the short suffix goes. A longer
    // suffix or another file's prefix keeps the file.
    MakeFile().Load();
    EXPECT_EQ(Entries(),
              (std::vector<fs::path>{".brisko.dat.tmp-longer-name", ".prefs.json.tmp-a1B2c3"}));
}

TEST(SaveFile, QuarantinePathIsStampedInUtc) {
    // Attempt 1 adds no counter, and later attempts add their own number. The path is only
    // computed and needs no folder, so this test does without the fixture. A stamp in local time
    // would fail here on machines not set to UTC.
    EXPECT_EQ(SaveFile::QuarantinePath("/data/brisko.dat", FixedTime, 1),
              "/data/brisko.dat.bad-20261223T073605Z");
    EXPECT_EQ(SaveFile::QuarantinePath("/data/brisko.dat", FixedTime, 12),
              "/data/brisko.dat.bad-20261223T073605Z-12");
}

}  // namespace
}  // namespace SaveSystem
