// Runs the brisko binary for end-to-end tests and collects its exit code and output.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
    [[nodiscard]] std::vector<std::string> OutLines() const;
};

// Runs brisko with `args`; `stdinText` goes to its standard input.
RunResult RunBrisko(const std::vector<std::string>& args, const std::string& stdinText = "");

// A fresh empty folder under the system temp folder, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

void WriteText(const std::filesystem::path& path, const std::string& text);

}  // namespace e2e
