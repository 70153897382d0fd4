// The window run: an SDL window with an OpenGL ES context, the mouse standing in for one finger
// (or a real touch screen), keys, typed text for the focused input field, focus changes and
// quitting, and one engine frame per rendered frame at real time. Each frame shows the scene
// renderer's view of the game unless the caller builds the frames itself.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Engine;
class Renderer;
struct FrameData;

struct WindowLoopOptions {
    int width = 540;
    int height = 960;
    std::optional<long> frames;     // stop after this many frames
    std::optional<double> seconds;  // stop after this much of the run's clock (also when paused)
    // Files to write (PNG) from the next rendered frame; the loop empties the list as it writes
    // them. The script's screenshot command adds to it between frames.
    std::vector<std::string>* screenshots = nullptr;
    // Written from one more frame rendered after the run's last one (--screenshot).
    std::optional<std::string> finalScreenshot;
    // Multisampling: GlRendererOptions::msaaSamples (-1: chosen for the driver).
    int msaaSamples = -1;
    bool outlines = true;  // GlRendererOptions::outlines
    // The game's quality level chooses the multisampling and switches the outlines off at low
    // (the two fields above then act only as caps: outlines false keeps them off); follows the
    // player's changes while the window runs.
    bool followQuality = true;
    // False: the window's touches, keys, typed text and focus changes are left out (a replay
    // feeds the recorded ones); closing the window still ends the run.
    bool windowInput = true;
    // Given the measured time of the frame about to run, the one to step it with (a recording
    // notes it, a replay hands back the recorded one).
    std::function<float(float)> stepTime;
    // Called after each frame is presented (start-up timing).
    std::function<void()> presented;
};

// Fills the frame to draw after each engine step; empty: the scene renderer's view.
using FrameBuilder = std::function<void(FrameData&, Vector2Int drawableSize)>;
// Called before each frame; returns false to stop (the automation script).
using FramePoll = std::function<bool()>;

// How a run ended: the window run's and the headless run's (HeadlessLoop.h).
enum class LoopResult {
    Done,
    NoWindow,          // no window or GL context could be made (`error` says why)
    ScreenshotFailed,  // a picture could not be written (`error` names the file)
    Stopped,           // SIGINT or SIGTERM ended a headless run (StopSignal() says which)
};
using WindowLoopResult = LoopResult;

// Runs until the window is closed, the engine quits or a limit is reached.
WindowLoopResult RunWindowLoop(Engine& engine, const WindowLoopOptions& options,
                               const FrameBuilder& build, const FramePoll& poll,
                               std::string& error);

}  // namespace engine
