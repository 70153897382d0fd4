// The window and its OpenGL ES 3.0 context, on SDL2 with libepoxy as the GL loader: a visible,
// resizable high-DPI window, or an offscreen surface (SDL's "offscreen" video driver over EGL)
// for screenshots and tests on machines without a display.
//
// Open() fails with one line when it cannot deliver what was asked; in particular a visible
// window is never silently replaced by an invisible one when there is no display.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Math.h"

struct SDL_Window;

namespace engine {

struct RenderWindowOptions {
    std::string title = "Brisko";
    int width = 540;  // window size in screen units (points on high-DPI screens)
    int height = 960;
    bool offscreen = false;
    bool vsync = true;  // ignored offscreen
    bool resizable = true;
    bool highDpi = true;
};

class RenderWindow {
public:
    RenderWindow() = default;
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;
    ~RenderWindow();

    bool Open(const RenderWindowOptions& options, std::string& error);
    void Close();
    // Shows the frame (a buffer swap; offscreen it only finishes the frame).
    void Present();

    [[nodiscard]] bool IsOpen() const { return window_ != nullptr; }
    [[nodiscard]] bool IsOffscreen() const { return offscreen_; }
    // Size in pixels of what GL draws into; larger than WindowSize() on high-DPI screens.
    [[nodiscard]] Vector2Int DrawableSize() const;
    [[nodiscard]] Vector2Int WindowSize() const;
    // The SDL window id, for the platform layer's event routing.
    [[nodiscard]] uint32_t WindowId() const;
    // Version string of the context, e.g. "OpenGL ES 3.2 Mesa 22.3.6".
    [[nodiscard]] const std::string& ContextDescription() const { return description_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool offscreen_ = false;
    bool ownsVideo_ = false;
    bool setDriverHint_ = false;
    std::string description_;
};

}  // namespace engine
