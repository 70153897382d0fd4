// brisko: the game. Window mode by default; --headless runs the same game without a window or
// audio device at a fixed frame time, for tests, simulations and automation scripts.
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSetup.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioService.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowLoop.h"
#include "engine/scene/OffscreenShot.h"
#include "engine/widgets/Canvas.h"
#include "game/savefile/SaveCommands.h"
#include "game/saving/GameDataManager.h"
#include "game/states/MainMenuState.h"
#include "game/states/PlayingState.h"
#include "game/ui/settings/BtnExternalLink.h"

namespace {

// As near the program's start as our code gets (static initialisation).
const auto g_programStart = std::chrono::steady_clock::now();

// One start-up timing line (--start-marks), flushed at once: the start benchmark reads it as it
// comes.
void StartMark(const char* what) {
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_programStart)
            .count();
    std::cout << "start-mark " << what << ' ' << ms << std::endl;
}

constexpr const char* kHelp = R"(Usage: brisko [options]

Runs the game in a window (portrait 540x960). Options:
  --headless          no window and no audio device; frames run at a fixed frame time
                      as fast as the CPU allows (needs --frames, --seconds or --script)
  --frames N          run N frames, then quit
  --seconds S         run S seconds of game time, then quit
  --frame-dt S        the fixed frame time of a headless run (default 1/60)
  --seed N            seed of the game's random source (default 1)
  --data-dir DIR      folder of the save file and preferences
                      (default $XDG_DATA_HOME/brisko or ~/.local/share/brisko)
  --content-dir DIR   folder of the game's content (default: the build's content folder)
  --events FILE       also write every analytics and attribution call to FILE, one JSON
                      object a line (the data folder's events.jsonl always gets them)
  --window WxH        window size in screen units (default 540x960); in a headless run,
                      the size of the virtual screen and of screenshots
  --screenshot FILE   after the run's last frame, render one more frame and write it to FILE
                      as PNG (headless runs draw it offscreen, without a display)
  --script FILE       automation script: one command a line, '#' comments:
                        wait S | frames N | touch-down X Y | touch-move X Y | touch-up
                        key-down K | key-up K | key-press K | click PATH
                        wait-until-state TYPE [TIMEOUT_S] | dump-states | dump-save
                        dump-tree NAME (the behaviour tree of a character, with node states)
                        dump-objects PATTERN (path, active flag and world position of every
                          object whose name matches; * and ? are wildcards)
                        screenshot FILE | quit
                      screen coordinates are pixels, origin at the bottom left
  --print-save [FILE] print the unscrambled save document (the data folder's brisko.dat when
                      no file is named) and exit
  --write-save FILE   read a save document (JSON) from standard input and write it, scrambled,
                      as the save file FILE, then exit
  --start-marks       print "start-mark first-frame MS" when the window's first frame is
                      presented and "start-mark interactive MS" at the first frame presented
                      with the level or the menu taking input (MS: since the program started)
  --help              this text

Exit codes: 0 done; 1 a content or game error, bad input to --print-save/--write-save, or
a --screenshot that could not be written (its message is printed); 2 a bad command line or script; 3 a script command that could not
run (a click on something that is not a visible, interactable button; a state that never came;
a screenshot that could not be written).
)";

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    double frameDt = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path contentDir = BRISKO_CONTENT_DIR;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> events;
    std::optional<std::string> screenshot;
    enum class SaveCommand { None, Print, Write } saveCommand = SaveCommand::None;
    std::optional<std::filesystem::path> saveFile;
    int windowWidth = 540;
    int windowHeight = 960;
    bool startMarks = false;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr double kMaxSeconds = 86400.0;

// The signal that asked a headless run to stop (SIGINT, SIGTERM), or 0.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

// Ctrl-C and SIGTERM end a headless run after the frame in progress instead of killing it, so
// that the game saves and the output (often a file) is flushed.
void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

// Why the game could never save in `folder`, or empty when it can: the folder must be a folder
// (or not exist yet under a folder) that this user may write.
std::string DataFolderProblem(const std::filesystem::path& folder) {
    if (folder.empty()) return "names no folder";
    std::error_code ec;
    std::filesystem::path probe = std::filesystem::absolute(folder, ec);
    if (ec) return "cannot be resolved (" + ec.message() + ")";
    // The nearest part of the path that exists is where the folder would be created.
    while (!std::filesystem::exists(probe, ec) && probe.has_parent_path() &&
           probe != probe.parent_path()) {
        probe = probe.parent_path();
    }
    if (!std::filesystem::is_directory(probe, ec)) {
        return probe == std::filesystem::absolute(folder, ec) ? "is a file, not a folder"
                                                              : probe.string() + " is not a folder";
    }
    // Permission bits do not tell (root passes them; a read-only mount does not): try it.
    std::string name = (probe / ".brisko-probe-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return probe.string() + " cannot be written (" + std::strerror(errno) + ")";
    ::close(fd);
    ::unlink(name.c_str());
    return {};
}

template <class T>
T ParseValue(const std::string& option, const std::string& text) {
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size()) {
        throw UsageError("brisko: " + option + " needs a number, not '" + text + "'");
    }
    return value;
}

Options ParseOptions(int argc, char** argv, bool& help) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError("brisko: " + a + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--start-marks") {
            o.startMarks = true;
        } else if (a == "--frames") {
            o.frames = ParseValue<long>(a, value());
            if (*o.frames < 0) throw UsageError("brisko: --frames needs a number >= 0");
        } else if (a == "--seconds") {
            o.seconds = ParseValue<double>(a, value());
            // A day of game time is far past any test or simulation; "inf" would never end.
            if (!(*o.seconds >= 0 && *o.seconds <= kMaxSeconds)) {
                throw UsageError("brisko: --seconds needs a number from 0 to 86400");
            }
        } else if (a == "--frame-dt") {
            o.frameDt = ParseValue<double>(a, value());
            if (!(o.frameDt > 0 && o.frameDt <= 1)) {
                throw UsageError("brisko: --frame-dt needs seconds between 0 and 1");
            }
        } else if (a == "--seed") {
            o.seed = ParseValue<std::uint64_t>(a, value());
        } else if (a == "--data-dir") {
            o.dataDir = value();
            if (o.dataDir->empty()) throw UsageError("brisko: --data-dir names no folder");
        } else if (a == "--content-dir") {
            o.contentDir = value();
        } else if (a == "--print-save") {
            o.saveCommand = Options::SaveCommand::Print;
            // The file is optional: take the next word unless it is another option.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.saveFile = args[++i];
        } else if (a == "--write-save") {
            o.saveCommand = Options::SaveCommand::Write;
            o.saveFile = value();
        } else if (a == "--window") {
            const std::string& size = value();
            const auto x = size.find('x');
            if (x == std::string::npos)
                throw UsageError("brisko: --window needs WIDTHxHEIGHT, not '" + size + "'");
            o.windowWidth = ParseValue<int>(a, size.substr(0, x));
            o.windowHeight = ParseValue<int>(a, size.substr(x + 1));
            if (o.windowWidth < 64 || o.windowHeight < 64 || o.windowWidth > 8192 ||
                o.windowHeight > 8192) {
                throw UsageError("brisko: --window sizes are 64 to 8192");
            }
        } else if (a == "--events") {
            o.events = value();
        } else if (a == "--screenshot") {
            o.screenshot = value();
        } else if (a == "--script") {
            o.script = value();
        } else {
            throw UsageError("brisko: unknown option '" + a + "' (see brisko --help)");
        }
    }
    return o;
}

bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") return true;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

int Run(const Options& o) {
    if (o.dataDir) {
        // Refused now, not found out at the first save: a game that cannot save loses progress.
        if (const std::string problem = DataFolderProblem(*o.dataDir); !problem.empty()) {
            throw UsageError("brisko: --data-dir " + o.dataDir->string() + ": " + problem);
        }
    }
    std::optional<app::ScriptRunner> script;
    if (o.script) script.emplace(app::LoadScript(*o.script), o.script->string(), std::cout);
    if (o.headless && !o.frames && !o.seconds && !script) {
        throw UsageError(
            "brisko: --headless needs --frames, --seconds or --script to know when to stop");
    }
    if (!o.headless && !HasDisplay()) {
        std::cerr << "brisko: no display to open a window on; run with --headless "
                     "(see brisko --help)\n";
        return 2;
    }

    engine::Engine engine;
    engine::Random::Seed(o.seed);
    engine::AnalyticsClient::SetEventsFile(o.events);
    app::SetUpGame(engine, o.contentDir, o.dataDir);
    // The window run opens the device once its first frame is on screen: opening it takes
    // longer than anything else before that frame.
    engine::SetUpAudio(engine, false);
    engine.Boot(app::FirstScenePath());

    if (!o.headless) {
        // Legal links open in the system browser only from a window; headless runs log them.
        UI::BtnExternalLink::SetOpener(&engine::Platform::OpenURL);
        std::vector<std::string> shots;
        if (script) {
            script->SetScreenshotHandler([&](const std::string& path, std::string&) {
                shots.push_back(path);  // written from the next rendered frame
                return true;
            });
        }
        engine::WindowLoopOptions window;
        window.width = o.windowWidth;
        window.height = o.windowHeight;
        window.frames = o.frames;
        window.seconds = o.seconds;
        window.screenshots = &shots;
        window.finalScreenshot = o.screenshot;
        bool firstFrameMarked = false, interactiveMarked = false;
        window.presented = [&] {
            if (!std::exchange(firstFrameMarked, true)) {
                if (o.startMarks) StartMark("first-frame");
                engine::OpenAudioDevice();
            }
            if (o.startMarks && !interactiveMarked &&
                (GameStates::PlayingState::Instance() || GameStates::MainMenuState::Instance())) {
                interactiveMarked = true;
                StartMark("interactive");
            }
        };
        std::string error;
        const auto result = engine::RunWindowLoop(
            engine, window, nullptr,
            [&] { return !script || script->Poll(engine.time().unscaledTime); }, error);
        if (result == engine::WindowLoopResult::NoWindow) {
            std::cerr << "brisko: cannot open a window (" << error << "); run with --headless\n";
            return 2;
        }
        engine::PlayerPrefs::Save();
        if (result == engine::WindowLoopResult::ScreenshotFailed) {
            std::cerr << "brisko: " << error << '\n';
            return 1;
        }
        return 0;
    }

    // The virtual screen of a headless run: touches, the interface layout and pictures use it.
    const engine::Vector2Int screen{o.windowWidth, o.windowHeight};
    engine::Canvas::SetScreenSize(engine::Vector2(screen));
    // The GL context is made only when a picture is asked for, and kept until the process
    // ends: closing it makes the GL driver unload itself, which costs time at exit and leaves
    // allocations of the driver that the leak checker cannot attribute.
    static engine::OffscreenShot* offscreen = nullptr;
    const auto takeShot = [&](const std::string& path, std::string& error) {
        if (!offscreen) offscreen = new engine::OffscreenShot;
        return offscreen->Save(path, screen, error);
    };
    if (script) script->SetScreenshotHandler(takeShot);

    const auto frameDt = static_cast<float>(o.frameDt);
    long frame = 0;
    CatchStopSignals();
    while (!engine.QuitRequested()) {
        if (g_stopSignal != 0) {
            // Saved as when a gameplay state is left: only while auto-save is on.
            engine::Log::Info(std::string("Stopped by ") +
                              (g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM"));
            try {
                GameDataManager::Save();
            } catch (const engine::GameError& e) {
                engine::Log::Error(std::string("Not saved: ") + e.what());
            }
            engine::PlayerPrefs::Save();
            std::cout.flush();
            std::cerr.flush();
            return 128 + g_stopSignal;
        }
        if (o.frames && frame >= *o.frames) break;
        if (o.seconds && engine.time().time + 1e-9 >= *o.seconds) break;
        if (script) {
            if (!script->Poll(engine.time().unscaledTime)) break;
            if (script->Finished() && !o.frames && !o.seconds) break;
        }
        engine.Step(frameDt);
        ++frame;
    }
    if (o.screenshot) {
        std::string error;
        if (!takeShot(*o.screenshot, error)) {
            engine::PlayerPrefs::Save();
            std::cerr << "brisko: cannot write the screenshot " << *o.screenshot << ": " << error
                      << '\n';
            return 1;
        }
    }
    engine::PlayerPrefs::Save();  // changed preferences are kept only when saved
    std::cout.flush();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    Options options;
    try {
        options = ParseOptions(argc, argv, help);
    } catch (const UsageError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    if (help) {
        std::cout << kHelp;
        return 0;
    }
    if (options.saveCommand != Options::SaveCommand::None) {
        if (options.dataDir) engine::ContentPaths::SetDataFolder(*options.dataDir);
        const std::filesystem::path file =
            options.saveFile ? *options.saveFile : GameDataManager::SaveFilePath();
        return options.saveCommand == Options::SaveCommand::Print
                   ? SaveSystem::PrintSaveCommand(file, std::cout, std::cerr)
                   : SaveSystem::WriteSaveCommand(file, std::cin, std::cerr);
    }
    try {
        return Run(options);
    } catch (const UsageError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    } catch (const app::ScriptError& e) {
        std::cerr << "brisko: " << e.what() << '\n';
        return 2;
    } catch (const app::ScriptRunError& e) {
        std::cerr << "brisko: " << e.what() << '\n';
        return 3;
    } catch (const engine::GameError& e) {
        std::cerr << "brisko: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "brisko: " << e.what() << '\n';
        return 1;
    }
}
