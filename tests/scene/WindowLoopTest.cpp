// The window run on SDL's offscreen driver: typed text and Backspace reach the focused input
// field, and the pictures asked for during the run and after its last frame are written at the
// window's size. Events are pushed into SDL's queue as the system would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/PngFile.h"
#include "engine/widgets/InputField.h"
#include "tests/support/ErrorCapture.h"

namespace {

using namespace engine;

class WindowRun : public ::testing::Test {
protected:
    testsupport::QuietConsole quiet_;
    WindowRun() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Video and the GL library stay loaded for the whole program, so that the runs' windows
        // closing does not make the GL driver unload itself (its leftovers would read as leaks).
        static const bool loaded =
            SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        EXPECT_TRUE(loaded) << SDL_GetError();
    }
    Engine engine;
};

void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST_F(WindowRun, TypedTextAndBackspaceReachTheFocusedField) {
    auto& field = GameObject::Create("Name").AddComponent<InputField>();
    field.Focus();
    int polls = 0;
    WindowLoopOptions options;
    options.width = 64;
    options.height = 64;
    options.frames = 6;
    std::string error;
    // Events pushed while polling arrive with the next frame's events.
    const auto result = RunWindowLoop(
        engine, options, nullptr,
        [&] {
            if (polls == 1) PushText("안녕");
            if (polls == 2) PushText("!");
            if (polls == 3) PushKey(SDLK_BACKSPACE);
            ++polls;
            return true;
        },
        error);
    ASSERT_EQ(result, WindowLoopResult::Done) << error;
    EXPECT_EQ(field.text(), "안녕");
}

TEST_F(WindowRun, WritesTheAskedPicturesAtTheWindowSize) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("brisko-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> shots;
    int polls = 0;
    WindowLoopOptions options;
    options.width = 96;
    options.height = 160;
    options.frames = 4;
    options.screenshots = &shots;
    options.finalScreenshot = (dir / "end.png").string();
    std::string error;
    const auto result = RunWindowLoop(
        engine, options, nullptr,
        [&] {
            if (polls++ == 1) shots.push_back((dir / "mid.png").string());
            return true;
        },
        error);
    ASSERT_EQ(result, WindowLoopResult::Done) << error;
    EXPECT_TRUE(shots.empty());
    for (const char* name : {"mid.png", "end.png"}) {
        Bitmap png;
        ASSERT_TRUE(ReadPng((dir / name).string(), png, &error)) << name << ": " << error;
        EXPECT_EQ(png.width, 96);
        EXPECT_EQ(png.height, 160);
    }

    // A picture that cannot be written ends the run with the file named.
    options.finalScreenshot = (dir / "missing/folder/x.png").string();
    EXPECT_EQ(RunWindowLoop(engine, options, nullptr, nullptr, error),
              WindowLoopResult::ScreenshotFailed);
    EXPECT_NE(error.find("missing/folder/x.png"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
