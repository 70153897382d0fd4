// The headless run: engine frames at a fixed frame time as fast as the processor allows, with
// no window, until the engine quits, a limit is reached, the poll says stop, or SIGINT/SIGTERM
// arrives (which ends the run after the frame in progress, so that the caller can save and
// flush its output). Optionally one picture is taken after the last frame.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/WindowLoop.h"

namespace engine {

class Engine;

struct HeadlessLoopOptions {
    float frameTime = 1.0f / 60.0f;
    // Given the frame time of the frame about to run, the one to step it with (a recording notes
    // it, a replay hands back the recorded one); none: frameTime.
    std::function<float(float)> stepTime;
    std::optional<long> frames;     // stop after this many frames
    std::optional<double> seconds;  // stop after this much of the run's clock (also when paused)
    // Called before each frame; returns false to stop (the automation script).
    FramePoll poll;
    // True once the poll has nothing left to do: then the run ends, unless a limit is set.
    std::function<bool()> finished;
    // Written after the last frame (--screenshot) by `takeScreenshot`, which returns false with
    // the reason in its second argument when it cannot.
    std::optional<std::string> finalScreenshot;
    std::function<bool(const std::string&, std::string&)> takeScreenshot;
};

// Runs the frames. Stopped by a signal: the result is Stopped and StopSignal() names it.
// ScreenshotFailed: `error` says which file and why.
LoopResult RunHeadlessLoop(Engine& engine, const HeadlessLoopOptions& options, std::string& error);

// The signal (SIGINT, SIGTERM) that stopped the last headless run, or 0.
[[nodiscard]] int StopSignal();

}  // namespace engine
