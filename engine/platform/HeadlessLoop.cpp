/*
 * Steps the engine in a plain loop and checks the reasons to stop before each frame. Signals only
 * set a flag that the loop reads between frames, so a step is not cut short by them.
 */
#include "engine/platform/HeadlessLoop.h"

#include <signal.h>

#include <csignal>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// The signal that asked the run to stop, or 0.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

LoopResult RunHeadlessLoop(Engine& engine, const HeadlessLoopOptions& options, std::string& error) {
    // Clears the signal of an earlier run, which would otherwise end this one before its first
    // frame.
    g_stopSignal = 0;
    CatchStopSignals();
    long frame = 0;
    while (!engine.QuitRequested()) {
        if (g_stopSignal != 0) return LoopResult::Stopped;
        // With a limit of 3, frames 0, 1 and 2 run and the loop ends before a fourth poll.
        if (options.frames && frame >= *options.frames) break;
        // The small tolerance counts a clock that rounding left just short of the limit as having
        // reached it.
        if (options.seconds && engine.time().unscaledTime + 1e-9 >= *options.seconds) break;
        if (options.poll && !options.poll()) break;
        if (options.finished && options.finished() && !options.frames && !options.seconds) break;
        engine.Step(options.stepTime ? options.stepTime(options.frameTime) : options.frameTime);
        ++frame;
    }
    // Catches a signal that came during the last step or poll; the picture is then skipped.
    if (g_stopSignal != 0) return LoopResult::Stopped;
    if (options.finalScreenshot && options.takeScreenshot) {
        std::string why;
        if (!options.takeScreenshot(*options.finalScreenshot, why)) {
            error = "cannot write the screenshot " + *options.finalScreenshot + ": " + why;
            return LoopResult::ScreenshotFailed;
        }
    }
    return LoopResult::Done;
}

int StopSignal() {
    return g_stopSignal;
}

}  // namespace engine
