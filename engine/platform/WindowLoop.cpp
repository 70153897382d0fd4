/*
 * Opens the window, starts the renderer, then repeats the same cycle: pump events, step the engine
 * once, draw, save any requested pictures and present, until a limit, a quit or a failed picture
 * ends the run. Window events reach the engine through static calls on Input, InputField and
 * Platform before the step of the same cycle, with pointer positions turned into drawable pixels
 * from the bottom left. One FrameData is reused for all draws. The window must be open before the
 * renderer's Init, and the scene renderer must be gone before the renderer's Shutdown.
 */
#include "engine/platform/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/QualitySettings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameData.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderWindow.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/widgets/InputField.h"

namespace engine {

namespace {

// Key presses and releases both take their name from here, so the two always match. SDL's "Space"
// becomes "space"; a key SDL has no name for gives an empty string.
std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // SDL's names are UTF-8, and std::tolower is undefined for negative values, hence the unsigned
    // char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Window pixels (origin top left) to screen pixels of the drawable (origin bottom left).
Vector2 ToScreen(float x, float y, Vector2Int window, Vector2Int drawable) {
    // In a 540x960 window with a 1080x1920 drawable both scales are 2, so the point (135, 240)
    // becomes (270, 1920 - 480) = (270, 1440). A window size of zero falls back to scale 1 instead
    // of dividing by zero.
    const float sx =
        window.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(window.x) : 1;
    const float sy =
        window.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(window.y) : 1;
    return {x * sx, static_cast<float>(drawable.y) - y * sy};
}

// Feeds one frame's SDL events to the engine (only the closing of the window without `input`);
// returns false when the window was closed.
bool PumpEvents(const RenderWindow& window, bool input) {
    const Vector2Int windowSize = window.WindowSize();
    const Vector2Int drawable = window.DrawableSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        // Without input the queue is still drained, so that a later SDL_QUIT in it is found.
        if (!input) continue;
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a mouse event, marked SDL_TOUCH_MOUSEID. The
                // finger events below already carry that touch, so taking both would push it
                // twice.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    Input::PushTouchDown(ToScreen(static_cast<float>(e.button.x),
                                                  static_cast<float>(e.button.y), windowSize,
                                                  drawable));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    Input::PushTouchMove(ToScreen(static_cast<float>(e.motion.x),
                                                  static_cast<float>(e.motion.y), windowSize,
                                                  drawable));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    Input::PushTouchUp();
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION: {
                // Normalised 0..1 from the top left.
                const Vector2 p{e.tfinger.x * static_cast<float>(drawable.x),
                                (1.0f - e.tfinger.y) * static_cast<float>(drawable.y)};
                if (e.type == SDL_FINGERDOWN) {
                    Input::PushTouchDown(p);
                } else {
                    Input::PushTouchMove(p);
                }
                break;
            }
            case SDL_FINGERUP:
                Input::PushTouchUp();
                break;
            case SDL_KEYDOWN:
                // Erasing repeats while the key is held, as in any text field.
                if (e.key.keysym.sym == SDLK_BACKSPACE) InputField::SubmitBackspace();
                // Unlike erasing, an ordinary key is pushed once per press, however long it is
                // held.
                if (!e.key.repeat) Input::PushKeyDown(KeyName(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                InputField::SubmitText(e.text.text);
                break;
            case SDL_KEYUP:
                Input::PushKeyUp(KeyName(e.key.keysym.sym));
                break;
            case SDL_WINDOWEVENT:
                // Minimising counts as losing focus (some window managers keep the focus).
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    Platform::OnFocusChanged().Invoke(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    Platform::OnFocusChanged().Invoke(true);
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

WindowLoopResult RunWindowLoop(Engine& engine, const WindowLoopOptions& options,
                               const FrameBuilder& build, const FramePoll& poll,
                               std::string& error) {
    // SDL_getenv returns null when the variable is unset, so the pointer is tested before a string
    // is made from it.
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    RenderWindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.offscreen = driver && std::string(driver) == "offscreen";
    // The reverse of the SDL_TOUCH_MOUSEID checks: keeps SDL from also reporting the mouse as a
    // finger, which would push each click twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    RenderWindow window;
    if (!window.Open(windowOptions, error)) return WindowLoopResult::NoWindow;
    // Evaluated at start and again at each quality change. The preset's sample count replaces the
    // option, while outlines need both the option and the preset to be true.
    const auto rendererOptions = [&options] {
        GlRendererOptions o{options.msaaSamples, options.outlines};
        if (options.followQuality) {
            const QualityPreset& preset = QualitySettings::Current();
            o.msaaSamples = preset.msaaSamples;
            o.outlines = options.outlines && preset.outlines;
            o.vertexLighting = preset.vertexLighting;
        }
        return o;
    };
    GlRenderer renderer(rendererOptions());
    // The handler refers to the renderer, so the subscription is declared after it and therefore
    // destroyed before it.
    const ScopedSubscription<int> qualityChanged(
        QualitySettings::OnChanged(), [&](int) { renderer.SetOptions(rendererOptions()); });
    if (!renderer.Init(error)) return WindowLoopResult::NoWindow;
    // SDL sends SDL_TEXTINPUT events only while text input is started.
    SDL_StartTextInput();

    WindowLoopResult result = WindowLoopResult::Done;
    {
        SceneRenderer scene(renderer);  // its textures go before the renderer shuts down
        FrameData frame;
        const auto draw = [&] {
            // Asked again for each draw, so a resized window is followed from the next frame on.
            const Vector2Int drawable = window.DrawableSize();
            if (build) {
                frame.Clear();
                build(frame, drawable);
            } else {
                scene.BuildFrame(frame, drawable);
            }
            renderer.BeginFrame(drawable);
            renderer.Render(frame);
        };
        // Records the failure in `error` and `result` itself; when several pictures fail, the last
        // one's message remains.
        const auto save = [&](const std::string& path) {
            std::string why;
            if (renderer.SaveScreenshotPng(path, &why)) return true;
            error = "cannot write the screenshot " + path + ": " + why;
            result = WindowLoopResult::ScreenshotFailed;
            return false;
        };
        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        long frames = 0;
        bool failed = false;
        // A real display without vertical sync presents as fast as it can: pace the frames to
        // the game's target frame rate there. Offscreen runs (tests, pictures) stay unpaced.
        const bool pace = !windowOptions.offscreen && SDL_GL_GetSwapInterval() == 0;
        while (!engine.QuitRequested()) {
            // Checked before the step, so a limit of 3 runs exactly three frames and a limit of 0
            // none.
            if (options.frames && frames >= *options.frames) break;
            // The small tolerance keeps a clock that rounding left just below the limit from
            // costing an extra frame.
            if (options.seconds && engine.time().unscaledTime + 1e-9 >= *options.seconds) break;
            if (!PumpEvents(window, options.windowInput)) break;
            if (poll && !poll()) break;
            const Uint64 now = SDL_GetPerformanceCounter();
            const auto dt = static_cast<float>(static_cast<double>(now - last) / frequency);
            last = now;
            // The first frame has no earlier frame to measure from, so it steps a nominal sixtieth
            // of a second.
            const float step = frames == 0 ? 1.0f / 60.0f : dt;
            engine.Step(options.stepTime ? options.stepTime(step) : step);
            ++frames;
            draw();
            if (options.screenshots) {
                // Every path gets the same picture, and a failed one does not stop the rest from
                // being tried.
                for (const std::string& path : *options.screenshots) {
                    if (!save(path)) failed = true;
                }
                options.screenshots->clear();
            }
            window.Present();
            if (options.presented) options.presented();
            // Left until here so that the frame with the failed picture is still presented and
            // reported.
            if (failed) break;
            if (pace && Application::TargetFrameRate() > 0) {
                const double spent =
                    static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
                // At a target of 60 with 4 ms spent, about 12.67 ms are left and SDL_Delay gets
                // 12: the fraction is dropped, so the wait asked for never exceeds the time left.
                const double left = 1.0 / Application::TargetFrameRate() - spent;
                if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
            }
        }
        // Pictures asked for in the frame that ended the run (a script's "screenshot" followed
        // at once by "quit") are still owed: draw one more frame for them.
        if (!failed && options.screenshots && !options.screenshots->empty()) {
            // No engine step precedes this draw, so the picture shows the state in which the run
            // ended.
            draw();
            for (const std::string& path : *options.screenshots) {
                if (!save(path)) failed = true;
            }
            options.screenshots->clear();
            window.Present();
        }
        if (!failed && options.finalScreenshot) {
            draw();
            save(*options.finalScreenshot);
            window.Present();
        }
    }
    // The scene renderer was destroyed at the brace above; the window, a local of this function,
    // still exists while the renderer shuts down.
    SDL_StopTextInput();
    Haptics::Shutdown();
    renderer.Shutdown();
    return result;
}

}  // namespace engine
