// Runs the brisko binary for end-to-end tests and collects its exit code and output.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace e2e {

struct RunResult {
    int exitCode = -1;  // 128 + the signal when a signal ended it
    int signal = 0;     // the signal that ended it, 0 when it exited by itself
    std::string out;    // standard output
    std::string err;    // standard error
    [[nodiscard]] std::vector<std::string> OutLines() const;
};

// Runs brisko with `args`; `stdinText` goes to its standard input. A run of the game (not a save
// command, the help or the content check) is recorded (--record) unless it records or replays
// itself; when the test fails, its recordings are kept and their paths printed
// ("[ recording ] FILE"), else they are removed as the test ends.
RunResult RunBrisko(const std::vector<std::string>& args, const std::string& stdinText = "");

// Runs brisko with `args` until the file `watched` holds `text`, then sends it `signal` and waits
// for it to end (after `timeoutSeconds` without the text it is killed).
RunResult RunBriskoAndSignal(const std::vector<std::string>& args,
                             const std::filesystem::path& watched, const std::string& text,
                             int signal, double timeoutSeconds = 60);

// The recordings of the current test's runs so far.
[[nodiscard]] std::vector<std::filesystem::path> RecordingsOfThisTest();

// A fresh empty folder under the system temp folder, removed by the destructor.
class TempDir {
public:
    [[nodiscard]] const std::filesystem::path& path() const { return folder_.Path(); }
    [[nodiscard]] std::string str() const { return folder_.Path().string(); }

private:
    TempFolder folder_;
};

// The save file in a data folder.
[[nodiscard]] std::filesystem::path SaveFileIn(const TempDir& dataFolder);

// A save document whose general part stands at `level` with the bonus level at `bonus`; the other
// sub-systems start from their defaults.
[[nodiscard]] std::string LevelSave(int level, int bonus = 0);

// Writes `document` into the data folder's save file through --write-save (a failure fails the
// test).
void WriteSave(const TempDir& dataFolder, const std::string& document);

// The data folder's save file as --print-save writes it.
[[nodiscard]] std::string SavedDocument(const TempDir& dataFolder);

// Runs brisko headless on the data folder with `script` (written to script.txt in it); `extraArgs`
// follow the script.
RunResult RunScript(const TempDir& dataFolder, const std::string& script,
                    const std::vector<std::string>& extraArgs = {});

// As RunScript with seed 7 and the analytics events going to events.jsonl in the data folder.
RunResult RunSeededScript(const TempDir& dataFolder, const std::string& script);

// The whole file, bytes as they are; empty when it cannot be read.
[[nodiscard]] std::string ReadAll(const std::filesystem::path& path);

// Index of the first line at or after `from` that contains `text`, or -1.
int IndexOf(const std::vector<std::string>& lines, const std::string& text, int from = 0);

void WriteText(const std::filesystem::path& path, const std::string& text);

}  // namespace e2e
