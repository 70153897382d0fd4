// The window run: an SDL window with an OpenGL ES context, the mouse standing in for one finger
// (or a real touch screen), keys, focus changes and quitting, and one engine frame per rendered
// frame at real time.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace engine {

class Engine;
class Renderer;
struct FrameData;

struct WindowLoopOptions {
    int width = 540;
    int height = 960;
    std::optional<long> frames;     // stop after this many frames
    std::optional<double> seconds;  // stop after this much game time
};

// Fills the frame to draw after each engine step (the scene's view); may be empty.
using FrameBuilder = std::function<void(FrameData&, Vector2Int drawableSize)>;
// Called before each frame; returns false to stop (the automation script).
using FramePoll = std::function<bool()>;

// Runs until the window is closed, the engine quits or a limit is reached. Returns false with
// `error` when no window could be opened.
bool RunWindowLoop(Engine& engine, const WindowLoopOptions& options, const FrameBuilder& build,
                   const FramePoll& poll, std::string& error);

}  // namespace engine
