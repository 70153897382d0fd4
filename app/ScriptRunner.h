// Automation scripts for headless and window runs: one command a line, '#' comments, each run at
// a frame boundary. The whole file is parsed before the run starts, so a malformed line stops
// the program before any frame (exit code 2), naming the file, the line and what is wrong.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        KeyPress,
        Click,
        WaitUntilState,
        DumpStates,
        DumpSave,
        DumpTree,
        DumpObjects,
        Screenshot,
        FocusLost,
        FocusGained,
        Quit
    };
    Kind kind;
    double seconds = 0;
    int frames = 0;
    float x = 0, y = 0;
    std::string key;  // a key name, an object path, a state type or a file
    int line = 0;
};

// A malformed script (found before the run: exit code 2).
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command that could not run (an object that is not a clickable button, a state that never
// came): the run stops with exit code 3.
class ScriptRunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a script; throws ScriptError("FILE:LINE: message") on a malformed line.
std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& fileName);
std::vector<ScriptCommand> LoadScript(const std::filesystem::path& path);

// Runs commands between frames. Poll() is called before each frame; it runs every command that
// is due and returns false once the script asked to quit.
class ScriptRunner {
public:
    ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName, std::ostream& out);

    // Takes the picture of a `screenshot FILE` command: false with `error` when it cannot.
    using ScreenshotHandler = std::function<bool(const std::string& path, std::string& error)>;
    void SetScreenshotHandler(ScreenshotHandler handler) { screenshot_ = std::move(handler); }

    // Runs due commands. `unscaledTime` is the run's real-time clock in seconds.
    bool Poll(double unscaledTime);
    [[nodiscard]] bool Finished() const { return next_ >= commands_.size() && !pendingKeyUp_; }

private:
    std::vector<ScriptCommand> commands_;
    std::string fileName_;
    std::ostream& out_;
    std::size_t next_ = 0;
    std::optional<double> waitUntil_;
    std::optional<double> stateDeadline_;  // while waiting for a state
    int framesLeft_ = 0;
    std::optional<std::string> pendingKeyUp_;
    ScreenshotHandler screenshot_;
};

}  // namespace app
