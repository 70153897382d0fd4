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

// Runs brisko with `args`; `stdinText` goes to its standard input.
RunResult RunBrisko(const std::vector<std::string>& args, const std::string& stdinText = "");

// Runs brisko with `args` until the file `watched` holds `text`, then sends it `signal` and waits
// for it to end (after `timeoutSeconds` without the text it is killed).
RunResult RunBriskoAndSignal(const std::vector<std::string>& args,
                             const std::filesystem::path& watched, const std::string& text,
                             int signal, double timeoutSeconds = 60);

// A fresh empty folder under the system temp folder, removed by the destructor.
class TempDir {
public:
    [[nodiscard]] const std::filesystem::path& path() const { return folder_.Path(); }
    [[nodiscard]] std::string str() const { return folder_.Path().string(); }

private:
    TempFolder folder_;
};

// Index of the first line at or after `from` that contains `text`, or -1.
int IndexOf(const std::vector<std::string>& lines, const std::string& text, int from = 0);

void WriteText(const std::filesystem::path& path, const std::string& text);

}  // namespace e2e
