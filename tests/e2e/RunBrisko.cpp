/*
 * Runs the game binary as a child process with its standard streams on files in a temporary
 * folder, waits for it, and hands back the exit code and the captured text. Both run functions go
 * through Start and Finish, and the save and script helpers build on RunBrisko. Start also adds a
 * recording to runs of the game and notes its path in a process-wide list, which a gtest listener
 * empties as each test ends. The TempDir holding the streams must outlive Finish, which reads the
 * output back from it.
 */
#include "tests/e2e/RunBrisko.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Splits at each newline. A newline at the very end adds no empty line, so "a\nb\n" and "a\nb"
// both give two lines.
std::vector<std::string> RunResult::OutLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

namespace {

// The recordings of the current test's runs.
std::vector<std::filesystem::path>& Recordings() {
    // Built on first use and shared by Recorded, which adds to it, and the listener, which empties
    // it.
    static std::vector<std::filesystem::path> files;
    return files;
}

// As each test ends: a failed test's recordings are kept and named, a passed test's removed.
class KeepFailedRunsRecordings : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        std::error_code ec;
        for (const auto& file : Recordings()) {
            // The error code overload keeps a file that was never written from throwing here.
            if (!test.result()->Failed()) {
                std::filesystem::remove(file, ec);
            } else if (std::filesystem::exists(file, ec)) {
                std::cout << "[ recording ] " << file.string() << " (replay it: brisko --replay "
                          << file.string() << " --headless)" << std::endl;
            }
        }
        // Without this the next test would remove or report these files as its own.
        Recordings().clear();
    }
};

// The initialiser runs before main, so the listener is in place for the first test. gtest owns the
// appended listener and deletes it.
[[maybe_unused]] const bool g_keepingRecordings = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new KeepFailedRunsRecordings);
    return true;
}();

// `args` with --record in front when they run the game and do not record or replay already.
std::vector<std::string> Recorded(const std::vector<std::string>& args) {
    // An exact match anywhere in the list counts, and the arguments then pass through unchanged.
    for (const std::string& a : args) {
        if (a == "--record" || a == "--replay" || a == "--print-save" || a == "--write-save" ||
            a == "--help" || a == "-h" || a == "--check-content") {
            return args;
        }
    }
    // Null while no test is running; the file name then starts with "run".
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "run";
    // Parameterised tests have '/' in their names, which would be taken as a folder:
    // "Suite/0.Case" becomes "Suite_0.Case".
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    }
    const auto folder = std::filesystem::temp_directory_path() / "brisko-e2e-recordings";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The process id keeps test programs running side by side apart, and the count keeps the runs
    // of one test apart: its second recorded run ends in "-2.rec".
    const auto file = folder / (name + "-" + std::to_string(getpid()) + "-" +
                                std::to_string(Recordings().size() + 1) + ".rec");
    Recordings().push_back(file);
    std::vector<std::string> recorded = {"--record", file.string()};
    recorded.insert(recorded.end(), args.begin(), args.end());
    return recorded;
}

// Starts brisko with its standard streams on files of `io`.
pid_t Start(const TempDir& io, const std::vector<std::string>& plainArgs,
            const std::string& stdinText) {
    const std::vector<std::string> args = Recorded(plainArgs);
    const auto inPath = io.path() / "stdin", outPath = io.path() / "stdout",
               errPath = io.path() / "stderr";
    // Written before the fork, so the child finds its whole input, followed by end of file.
    WriteText(inPath, stdinText);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int in = open(inPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        std::string binary = BRISKO_BINARY;
        argv.push_back(binary.data());
        // execv wants writable char pointers. They point into these strings, so the vector must
        // not change before the call.
        std::vector<std::string> copies = args;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Set in the child only, so the test program's own environment stays as it was.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers
        // inherited from the test program; the caller sees exit code 127.
        _exit(127);
    }
    return pid;
}

// With `reaped` true the caller has already collected the child and passes its `status`; a second
// waitpid would find no such child. Otherwise this waits, starting again when a signal interrupts
// the call.
RunResult Finish(const TempDir& io, pid_t pid, bool reaped = false, int status = 0) {
    while (!reaped && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    RunResult r;
    // A child ended by SIGKILL (9) gives exitCode 137 and signal 9, while one that itself exits
    // with 137 has signal 0.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    r.out = ReadAll(io.path() / "stdout");
    r.err = ReadAll(io.path() / "stderr");
    return r;
}
}  // namespace

std::vector<std::filesystem::path> RecordingsOfThisTest() {
    return Recordings();
}

RunResult RunBrisko(const std::vector<std::string>& args, const std::string& stdinText) {
    TempDir io;
    return Finish(io, Start(io, args, stdinText));
}

RunResult RunBriskoAndSignal(const std::vector<std::string>& args,
                             const std::filesystem::path& watched, const std::string& text,
                             int signal, double timeoutSeconds) {
    TempDir io;
    const pid_t pid = Start(io, args, "");
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(timeoutSeconds * 1000));
    int status = 0;
    // A file that does not exist yet reads as empty, so the loop simply goes on waiting for it.
    while (ReadAll(watched).find(text) == std::string::npos) {
        // The child ended before the text appeared: no signal is sent, and the status collected
        // here goes on to Finish.
        if (waitpid(pid, &status, WNOHANG) == pid) return Finish(io, pid, true, status);
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            return Finish(io, pid);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The child has not been reaped, so the pid is still its own even if it has just ended.
    kill(pid, signal);
    return Finish(io, pid);
}

int IndexOf(const std::vector<std::string>& lines, const std::string& text, int from) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i].find(text) != std::string::npos) return i;
    }
    return -1;
}

// Makes the missing parent folders first and replaces a file that is already there.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f << text;
}

std::filesystem::path SaveFileIn(const TempDir& dataFolder) {
    return dataFolder.path() / "brisko.dat";
}

// LevelSave(7, 6) gives {"General":{"VERSION":0,"CurrentLevel":7,"CurrentBonusLevel":6}}.
std::string LevelSave(int level, int bonus) {
    return R"({"General":{"VERSION":0,"CurrentLevel":)" + std::to_string(level) +
           R"(,"CurrentBonusLevel":)" + std::to_string(bonus) + "}}";
}

void WriteSave(const TempDir& dataFolder, const std::string& document) {
    const auto r = RunBrisko({"--write-save", SaveFileIn(dataFolder).string()}, document);
    // EXPECT records the failure but lets the calling test go on.
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

std::string SavedDocument(const TempDir& dataFolder) {
    return RunBrisko({"--print-save", SaveFileIn(dataFolder).string()}).out;
}

RunResult RunScript(const TempDir& dataFolder, const std::string& script,
                    const std::vector<std::string>& extraArgs) {
    // Each call overwrites script.txt, so one data folder can serve several runs in a row.
    const auto scriptPath = dataFolder.path() / "script.txt";
    WriteText(scriptPath, script);
    std::vector<std::string> args = {"--headless", "--data-dir", dataFolder.str(), "--script",
                                     scriptPath.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return RunBrisko(args);
}

RunResult RunSeededScript(const TempDir& dataFolder, const std::string& script) {
    return RunScript(dataFolder, script,
                     {"--seed", "7", "--events", (dataFolder.path() / "events.jsonl").string()});
}

}  // namespace e2e
