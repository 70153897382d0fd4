// The brisko command line: its options, their checks and the help text. The parser does no I/O
// and touches nothing outside its arguments, so it can be tested and fuzzed on its own; the
// checks that need the file system (a usable --data-dir, a readable --script) run when the game
// starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// What the command line asks for; every field holds a value the parser checked.
struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    double frameDt = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;  // none: the build's content folder
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> events;
    std::optional<std::string> screenshot;
    enum class SaveCommand { None, Print, Write } saveCommand = SaveCommand::None;
    std::optional<std::filesystem::path> saveFile;
    int windowWidth = 540;
    int windowHeight = 960;
    bool startMarks = false;
    bool checkContent = false;    // check the content, print its problems or a summary, exit
    std::optional<int> autoplay;  // levels for the autoplay bot to play, then quit
    std::optional<std::filesystem::path> autoplayReport;  // its JSON lines
    std::optional<std::filesystem::path> record;          // the run's recording, written as it goes
    std::optional<std::filesystem::path> replay;          // a recording to play back
    std::optional<int> autoplayFrom;                      // the level index it starts at
    int autoplayRetries = 1;                              // replays of a lost level, then skip
};

// A bad command line: its message is one line for the terminal, "brisko: " first.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The parsed options of `args` (the words after the program's name). Sets `help` for --help or
// -h; throws UsageError for an unknown option, a missing value or a value out of its range.
Options ParseOptions(const std::vector<std::string>& args, bool& help);

// The text of --help.
const char* HelpText();

}  // namespace app
