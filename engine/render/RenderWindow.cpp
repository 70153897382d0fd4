// SDL window and GL context creation.
#include <epoxy/gl.h>
// epoxy must come before any other GL header, SDL's included.
#include "engine/render/RenderWindow.h"

#include <SDL.h>

#include <cstring>

namespace engine {

namespace {

// A null name counts as not headless, so after a true result the caller can put the name straight
// into its message.
bool IsHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

// SDL keeps these attributes globally and reads them while it creates a window and its context, so
// they must be set before both. The reset clears what an earlier attempt with the other profile
// left behind.
void SetContextAttributes(bool es) {
    SDL_GL_ResetAttributes();
    if (es) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

RenderWindow::~RenderWindow() {
    Close();
}

// Anything held from an earlier call is released first, so a window can be reopened with other
// options. The order is fixed: the driver is chosen, then video starts, then come the window and
// its context, and only with the context current may GL be called.
bool RenderWindow::Open(const RenderWindowOptions& options, std::string& error) {
    Close();
    offscreen_ = options.offscreen;
    if (offscreen_) {
        // Only the offscreen driver renders without a display; it must be chosen before SDL's
        // video starts.
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            // The driver hint is read only when video starts, so a driver that already runs can
            // only be accepted or refused here.
            const char* current = SDL_GetCurrentVideoDriver();
            if (!current || std::strcmp(current, "offscreen") != 0) {
                error = std::string(
                            "offscreen rendering needs SDL's offscreen video driver, but "
                            "video already runs on '") +
                        (current ? current : "?") + "'";
                return false;
            }
        } else {
            // Override priority makes the hint win over a driver named in the environment.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            setDriverHint_ = true;
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = offscreen_
                    ? std::string("cannot start offscreen rendering (SDL: ") + SDL_GetError() + ")"
                    : std::string("no display to open a window on (SDL: ") + SDL_GetError() + ")";
        return false;
    }
    // SDL counts the starts of a subsystem. This flag pairs our start with one quit in Close(), so
    // video started elsewhere in the process keeps running.
    ownsVideo_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL can start successfully on a driver that shows nothing, for example when the environment
    // selects "dummy", so success alone does not prove that there is a display.
    if (!offscreen_ && IsHeadlessDriver(driver)) {
        error =
            std::string("no display to open a window on (SDL video driver is '") + driver + "')";
        Close();
        return false;
    }

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (offscreen_) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_SHOWN;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }

    // OpenGL ES 3.0 is the profile the shaders are written for; desktop GL 3.3 core runs the
    // same shaders with another version line, for drivers without ES.
    for (const bool es : {true, false}) {
        // Set again before each window, because SDL picks the window's pixel format from the
        // attributes at creation.
        SetContextAttributes(es);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        // A failed window moves on to the next profile just as a failed context does.
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        // This window was made for the profile that failed, so the next attempt starts with a new
        // one. Clearing the pointer keeps the check after the loop correct when the last attempt
        // fails too.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_ || !context_) {
        error = std::string(offscreen_ ? "cannot create an offscreen GL context"
                                       : "cannot create a GL window") +
                " (SDL: " + SDL_GetError() + ")";
        // The message is put together before this call, since the SDL calls in Close() could
        // replace SDL's stored error.
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // The swap interval belongs to the current context, so it is set after SDL_GL_MakeCurrent.
    if (!offscreen_) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    description_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    return true;
}

// Releases in the reverse order of Open(): context, window, video, driver hint. Each step tests
// and clears its own field, so this works after an Open() that stopped halfway, and a second call
// does nothing. offscreen_ and description_ keep their last values.
void RenderWindow::Close() {
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ownsVideo_ = false;
    }
    if (setDriverHint_) {
        // A later visible window in the same process must not inherit the offscreen driver.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        setDriverHint_ = false;
    }
}

void RenderWindow::Present() {
    if (!window_) return;
    if (offscreen_) {
        // Nothing is swapped offscreen; this waits until GL has completed the commands issued so
        // far.
        glFinish();
    } else {
        SDL_GL_SwapWindow(window_);
    }
}

// On a screen with a scale of 2, a 540 x 960 window gives 1080 x 1920 here. A closed window gives
// zero for both sides.
Vector2Int RenderWindow::DrawableSize() const {
    if (!window_) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

Vector2Int RenderWindow::WindowSize() const {
    if (!window_) return {0, 0};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

uint32_t RenderWindow::WindowId() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

}  // namespace engine
