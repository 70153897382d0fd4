// Atomic replacement and the whole-file helpers under it.
#include "engine/content/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Counts direct children only, without descending into subfolders. Names starting with a dot are
// included, so a leftover temporary shows up in the count.
int CountEntries(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        (void)entry;
        ++count;
    }
    return count;
}

TEST(AtomicFile, WriteCreatesFoldersAndReplacesTheWholeFile) {
    TempFolder folder;
    const fs::path path = folder / "a/b/brisko.dat";
    // Neither a nor a/b exists yet. The long content goes first so that a write which merely
    // overwrote the start of the file would leave a tail of x behind "short".
    WriteFileAtomically(path, std::string(100000, 'x'));
    WriteFileAtomically(path, "short");
    std::string read;
    std::string error;
    ASSERT_EQ(ReadWholeFile(path, read, error), ReadStatus::Ok);
    EXPECT_EQ(read, "short");
    EXPECT_EQ(CountEntries(path.parent_path()), 1);  // no temporary left behind
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits. What remains must be read and write for the owner and
    // nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AtomicFile, FailedWriteNamesThePathKeepsTheOldFileAndLeavesNoTemporary) {
    TempFolder folder;
    std::ofstream(folder / "file") << "old";
    fs::create_directory(folder / "dir");
    std::ofstream(folder / "dir/inside") << "x";
    struct Case {
        fs::path path;
        std::string reasonPart;
    };
    const Case cases[] = {
        {folder / "file/brisko.dat", "Not a directory"},  // the folder is a file
        {folder / "dir", "Is a directory"},               // cannot rename over a folder
    };
    // Both writes fail at different stages: the first has no usable folder, the second cannot put
    // its file in place of an existing folder.
    for (const Case& c : cases) {
        const std::string message =
            testsupport::ErrorOf<FileError>([&] { WriteFileAtomically(c.path, "new"); });
        EXPECT_NE(message.find(c.path.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.reasonPart), std::string::npos) << message;
    }
    std::string old;
    EXPECT_TRUE(ReadWholeFile(folder / "file", old));
    EXPECT_EQ(old, "old");
    // Just "file" and "dir" may remain. The count inside "dir" follows, so a temporary left in
    // either folder is noticed.
    EXPECT_EQ(CountEntries(folder.Path()), 2);
    EXPECT_EQ(CountEntries(folder / "dir"), 1);
}

TEST(AtomicFile, ReadTellsMissingFromUnreadable) {
    TempFolder folder;
    std::ofstream(folder / "file") << "text";
    fs::create_directory(folder / "dir");
    std::string out;
    std::string error;
    EXPECT_EQ(ReadWholeFile(folder / "none", out, error), ReadStatus::Missing);
    // A path below a regular file cannot exist, so it counts as missing rather than as a read
    // failure.
    EXPECT_EQ(ReadWholeFile(folder / "file/child", out, error), ReadStatus::Missing);
    // The folder exists but cannot be read as a file, so the caller gets Failed and an error
    // naming the path.
    EXPECT_EQ(ReadWholeFile(folder / "dir", out, error), ReadStatus::Failed);
    EXPECT_NE(error.find((folder / "dir").string()), std::string::npos) << error;
    EXPECT_EQ(ReadWholeFile(folder / "file", out, error), ReadStatus::Ok);
    EXPECT_EQ(out, "text");
}

TEST(AtomicFile, RenameWithoutReplacingLeavesAnExistingTargetAlone) {
    TempFolder folder;
    std::ofstream(folder / "a") << "a";
    std::ofstream(folder / "b") << "b";
    // A plain POSIX rename would silently replace "b". An existing target is reported by returning
    // false, not by an exception.
    EXPECT_FALSE(RenameWithoutReplacing(folder / "a", folder / "b"));
    std::string text;
    ASSERT_TRUE(ReadWholeFile(folder / "b", text));
    EXPECT_EQ(text, "b");
    EXPECT_TRUE(RenameWithoutReplacing(folder / "a", folder / "c"));
    ASSERT_TRUE(ReadWholeFile(folder / "c", text));
    EXPECT_EQ(text, "a");
    EXPECT_FALSE(fs::exists(folder / "a"));
    // "a" was moved to "c" above, so the source is gone. That is an error and throws, unlike a
    // target that is taken.
    EXPECT_THROW(RenameWithoutReplacing(folder / "a", folder / "d"), FileError);
}

TEST(AtomicFile, StaleTemporariesOfOnlyThatFileAreRemoved) {
    TempFolder folder;
    std::ofstream(folder / ".save.tmp-Ab12Cd") << "";
    std::ofstream(folder / ".save.tmp-Zz99Yy") << "";
    std::ofstream(folder / ".other.tmp-Ab12Cd") << "";
    std::ofstream(folder / "save") << "";
    // Temporaries are matched by a dot, the file's own name and ".tmp-" with a suffix. The two for
    // "save" go; "save" itself and the one for "other" stay.
    EXPECT_EQ(RemoveStaleTemporaries(folder / "save"), 2);
    EXPECT_EQ(CountEntries(folder.Path()), 2);
    // A folder that does not exist has nothing to remove and gives 0 instead of an error.
    EXPECT_EQ(RemoveStaleTemporaries(folder / "missing-folder/save"), 0);
}

}  // namespace
}  // namespace engine
