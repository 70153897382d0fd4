// brisko: the game. Window mode by default; --headless runs the same game without a window or
// audio device at a fixed frame time, for tests, simulations and automation scripts.
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/ContentAudit.h"
#include "app/GameSetup.h"
#include "app/Recorder.h"
#include "app/Recording.h"
#include "app/Replayer.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioService.h"
#include "engine/content/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineServices.h"
#include "engine/platform/HeadlessLoop.h"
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

// The run's settings, as the engine and the game read them.
engine::RunConfig RunConfigOf(const app::Options& o) {
    engine::RunConfig config;
    if (o.dataDir) config.dataFolder = *o.dataDir;
    config.contentRoot = o.contentDir.value_or(BRISKO_CONTENT_DIR);
    config.seed = o.seed;
    config.frameTime = o.frameDt;
    config.screenWidth = o.windowWidth;
    config.screenHeight = o.windowHeight;
    config.eventsFile = o.events;
    config.headless = o.headless;
    return config;
}

bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") return true;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// What steps the frames of a replayed or recorded run (nothing for other runs).
std::function<float(float)> StepTime(app::Replayer* replay, app::Recorder* recorder) {
    if (replay) return [replay](float seconds) { return replay->FrameTime(seconds); };
    if (recorder) return [recorder](float seconds) { return recorder->FrameTime(seconds); };
    return {};
}

// The window run: the script's pictures come from the next rendered frame.
engine::LoopResult RunWindow(engine::Engine& engine, const app::Options& o,
                             std::optional<app::ScriptRunner>& script,
                             std::optional<app::Autoplay>& bot, app::Replayer* replay,
                             app::Recorder* recorder, std::string& error) {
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
    window.width = engine.config().screenWidth;
    window.height = engine.config().screenHeight;
    window.frames = o.frames;
    window.seconds = o.seconds;
    window.screenshots = &shots;
    window.finalScreenshot = o.screenshot;
    window.windowInput = !replay;
    window.stepTime = StepTime(replay, recorder);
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
    return engine::RunWindowLoop(
        engine, window, nullptr,
        [&] {
            if (replay) return replay->Poll();
            if (bot) return bot->Poll(engine.time().unscaledTime);
            return !script || script->Poll(engine.time().unscaledTime);
        },
        error);
}

// The headless run: a virtual screen of the configured size, pictures drawn offscreen.
engine::LoopResult RunHeadless(engine::Engine& engine, const app::Options& o,
                               std::optional<app::ScriptRunner>& script,
                               std::optional<app::Autoplay>& bot, app::Replayer* replay,
                               app::Recorder* recorder, std::string& error) {
    // The virtual screen of a headless run: touches, the interface layout and pictures use it.
    const engine::Vector2Int screen{engine.config().screenWidth, engine.config().screenHeight};
    engine::Canvas::SetScreenSize(engine::Vector2(screen));
    // The GL context is made only when a picture is asked for, and kept until the process
    // ends: closing it makes the GL driver unload itself, which costs time at exit and leaves
    // allocations of the driver that the leak checker cannot attribute.
    static engine::OffscreenShot* offscreen = nullptr;
    const auto takeShot = [screen](const std::string& path, std::string& why) {
        if (!offscreen) offscreen = new engine::OffscreenShot;
        return offscreen->Save(path, screen, why);
    };
    if (script) script->SetScreenshotHandler(takeShot);

    engine::HeadlessLoopOptions run;
    run.frameTime = static_cast<float>(engine.config().frameTime);
    run.stepTime = StepTime(replay, recorder);
    if (replay) run.poll = [replay] { return replay->Poll(); };
    run.frames = o.frames;
    run.seconds = o.seconds;
    if (script) {
        run.poll = [&] { return script->Poll(engine.time().unscaledTime); };
        run.finished = [&] { return script->Finished(); };
    }
    if (bot) {
        run.poll = [&] { return bot->Poll(engine.time().unscaledTime); };
        run.finished = [&] { return bot->Finished(); };
    }
    run.finalScreenshot = o.screenshot;
    run.takeScreenshot = takeShot;
    return engine::RunHeadlessLoop(engine, run, error);
}

// A run stopped by a signal saves the game, as leaving a gameplay state does.
void SaveOnStop() {
    try {
        GameDataManager::Save();
    } catch (const engine::GameError& e) {
        engine::Log::Error(std::string("Not saved: ") + e.what());
    }
}

// Where either run ends: a stopped run saves the game (as leaving a gameplay state does, only
// while auto-save is on), the preferences are saved once, and the output is flushed.
int EndRun(engine::LoopResult result, const std::string& error) {
    if (result == engine::LoopResult::NoWindow) {
        std::cerr << "brisko: cannot open a window (" << error << "); run with --headless\n";
        return 2;
    }
    if (result == engine::LoopResult::Stopped) {
        engine::Log::Info(std::string("Stopped by ") +
                          (engine::StopSignal() == SIGINT ? "SIGINT" : "SIGTERM"));
        SaveOnStop();
    }
    engine::PlayerPrefs::Save();  // changed preferences are kept only when saved
    int code = 0;
    if (result == engine::LoopResult::ScreenshotFailed) {
        std::cerr << "brisko: " << error << '\n';
        code = 1;
    } else if (result == engine::LoopResult::Stopped) {
        code = 128 + engine::StopSignal();
    }
    std::cout.flush();
    std::cerr.flush();
    return code;
}

// --check-content: the content's problems, one a line, or its summary.
int CheckContent(const app::Options& o) {
    engine::RunConfig config = RunConfigOf(o);
    config.headless = true;
    engine::Engine engine(std::move(config), engine::EngineServices::Make);
    engine::Log::SetConsoleEnabled(false);
    app::SetUpGame(engine);
    const app::ContentAudit audit = app::AuditContent();
    engine::Log::SetConsoleEnabled(true);
    for (const std::string& problem : audit.problems) std::cout << problem << '\n';
    if (!audit.problems.empty()) {
        std::cout << audit.problems.size() << " content problems\n";
        return 1;
    }
    std::cout << audit.summary << '\n';
    return 0;
}

// After a replay's frames: what came after the recorded run's last frame still happened there
// (a script's click before its quit), and a run that a signal stopped saved there.
void FinishReplay(app::Replayer& replay, const app::Options& o, engine::LoopResult result) {
    const app::Recording& recording = replay.recording();
    if (engine::Engine::Current().time().frameCount == recording.frames) replay.Poll();
    if (recording.end == "stopped" && result == engine::LoopResult::Done) SaveOnStop();
    std::cout << "replay: " << engine::Engine::Current().time().frameCount << " of "
              << recording.frames << " frames of " << o.replay->string() << " played"
              << (recording.end == "error" ? " (the recorded run ended on an error)" : "") << '\n';
}

int Run(app::Options o) {
    if (o.dataDir) {
        // Refused now, not found out at the first save: a game that cannot save loses progress.
        if (const std::string problem = DataFolderProblem(*o.dataDir); !problem.empty()) {
            throw app::UsageError("brisko: --data-dir " + o.dataDir->string() + ": " + problem);
        }
    }
    std::optional<app::ScriptRunner> script;
    if (o.script) script.emplace(app::LoadScript(*o.script), o.script->string(), std::cout);
    if (o.headless && !o.frames && !o.seconds && !script && !o.autoplay && !o.replay) {
        throw app::UsageError(
            "brisko: --headless needs --frames, --seconds or --script (or --autoplay) to know "
            "when to stop");
    }
    if (!o.headless && !HasDisplay()) {
        std::cerr << "brisko: no display to open a window on; run with --headless "
                     "(see brisko --help)\n";
        return 2;
    }

    std::optional<app::Replayer> replay;
    if (o.replay)
        replay.emplace(app::PrepareReplay(o, RunConfigOf(o).contentRoot), o.replay->string());
    engine::RunConfig config = RunConfigOf(o);
    // A recording holds the content's hash and the save and preferences the run starts from.
    app::ContentHash content;
    std::map<std::string, std::string> dataStart;
    if (o.record) {
        content = app::HashContent(config.contentRoot);
        dataStart =
            app::ReadDataFolder(config.DataFolder(), {GameDataManager::FileName, "prefs.json"});
    }

    engine::Engine engine(std::move(config), engine::EngineServices::Make);
    std::optional<app::Recorder> recorder;
    if (o.record) recorder.emplace(*o.record, engine.config(), content, std::move(dataStart));
    app::SetUpGame(engine);
    engine.Boot(app::FirstScenePath());

    std::optional<app::Autoplay> bot;
    if (o.autoplay) {
        app::AutoplaySettings settings;
        settings.levels = *o.autoplay;
        settings.seed = o.seed;
        settings.fromIndex = o.autoplayFrom;
        settings.retries = o.autoplayRetries;
        if (o.autoplayReport) settings.reportFile = o.autoplayReport->string();
        settings.progressLine = isatty(fileno(stderr)) != 0;
        bot.emplace(settings,
                    engine::Vector2(static_cast<float>(engine.config().screenWidth),
                                    static_cast<float>(engine.config().screenHeight)),
                    std::cout);
    }

    std::string error;
    app::Replayer* const replayer = replay ? &*replay : nullptr;
    app::Recorder* const recording = recorder ? &*recorder : nullptr;
    const engine::LoopResult result =
        o.headless ? RunHeadless(engine, o, script, bot, replayer, recording, error)
                   : RunWindow(engine, o, script, bot, replayer, recording, error);
    if (recorder) recorder->End(result == engine::LoopResult::Stopped ? "stopped" : "done");
    if (replay) FinishReplay(*replay, o, result);
    return EndRun(result, error);
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    app::Options options;
    try {
        options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), help);
    } catch (const app::UsageError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    if (help) {
        std::cout << app::HelpText();
        return 0;
    }
    if (options.saveCommand != app::Options::SaveCommand::None) {
        std::filesystem::path file;
        try {
            file = options.saveFile ? *options.saveFile
                                    : GameDataManager::SaveFilePath(RunConfigOf(options));
        } catch (const engine::GameError& e) {
            std::cerr << "brisko: " << e.what() << '\n';
            return 1;
        }
        return options.saveCommand == app::Options::SaveCommand::Print
                   ? SaveSystem::PrintSaveCommand(file, std::cout, std::cerr)
                   : SaveSystem::WriteSaveCommand(file, std::cin, std::cerr);
    }
    try {
        if (options.checkContent) return CheckContent(options);
        return Run(options);
    } catch (const app::UsageError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    } catch (const app::ScriptError& e) {
        std::cerr << "brisko: " << e.what() << '\n';
        return 2;
    } catch (const app::ScriptRunError& e) {
        std::cerr << "brisko: " << e.what() << '\n';
        return 3;
    } catch (const app::RecordingError& e) {
        std::cerr << "brisko: " << e.what() << '\n';
        return 2;
    } catch (const app::ReplayDrift& e) {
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
