// Steady frames of the real game allocate nothing on the C++ heap and lay out no interface: the
// level and the menu, headless and in the window on the offscreen driver (the GL driver
// allocates with malloc and is not counted). A per-frame list built anew shows up here as an
// allocation count above zero; a widget that marks its layout every frame (a setter called with
// a changing value where a layout reads it) as a layout count above zero.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WindowLoop.h"
#include "engine/widgets/Canvas.h"
#include "game/characters/Player.h"
#include "game/gameplay/appearance/CharacterAnimatorController.h"
#include "game/saving/GameDataManager.h"
#include "game/states/GameplayState.h"
#include "game/states/MainGameState.h"
#include "game/states/MainMenuState.h"
#include "tests/render/AllocationCounter.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/GameInProcess.h"
#include "tests/support/TempFolder.h"

using namespace GameStates;

namespace {

// Running: the level with the user's character in its running animation, dust and trail on.
enum class Screen { Level, Running, Menu };

class SteadyFrames : public ::testing::TestWithParam<Screen> {
protected:
    testsupport::QuietConsole quiet_;

    void Boot() {
        engine::Canvas::SetScreenSize({540, 960});
        app::SetUpGame(engine, BRISKO_CONTENT_DIR, folder.Path());
        engine.Boot(app::FirstScenePath());
    }
    bool RunUntil(const std::function<bool()>& done, float seconds = 20) {
        return RunFramesUntil(engine, done, seconds);
    }
    // Steps until the chosen screen is up and has settled (panels opened, first frames done).
    void Reach(Screen screen) {
        Boot();
        ASSERT_TRUE(RunUntil([] { return GameplayState::Instance() != nullptr; }));
        if (screen == Screen::Menu) {
            for (int i = 0; i < 3; ++i) GameDataManager::AdvanceLevel();  // not a bonus level
            MainGameState::Instance()->GoToMainMenu(true);
            ASSERT_TRUE(RunUntil([] { return MainMenuState::Instance() != nullptr; }));
        }
        if (screen == Screen::Running) {
            Player* player = Player::Instance();
            ASSERT_NE(player, nullptr);
            ASSERT_TRUE(player->animatorController);
            player->animatorController->CharacterAnimationMove(0.6f);  // a blend of walk and run
        }
        engine.StepFrames(120, 1.0f / 60);
    }

    TempFolder folder;
    engine::Engine engine;
};

TEST_P(SteadyFrames, HeadlessFramesAllocateNothing) {
    Reach(GetParam());
    std::size_t allocations = 0;
    {
        render_test::AllocationCounter counter;
        engine.StepFrames(30, 1.0f / 60);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
}

TEST_P(SteadyFrames, HeadlessFramesLayOutNothing) {
    Reach(GetParam());
    const std::uint64_t before = engine::Canvas::LayoutRuns();
    engine.StepFrames(30, 1.0f / 60);
    EXPECT_EQ(engine::Canvas::LayoutRuns(), before);
}

TEST_P(SteadyFrames, WindowFramesAllocateNothing) {
    // The window runs on real frame times: on a loaded machine a long frame can bring more
    // running dust alive than ever before, and the frame's particle list then grows once. The
    // headless run, on fixed frame times, covers the running effects.
    if (GetParam() == Screen::Running) GTEST_SKIP() << "covered headless";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Video and the GL library stay loaded for the whole program, so that the runs' windows
    // closing does not make the GL driver unload itself (its leftovers would read as leaks).
    static const bool loaded =
        SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    ASSERT_TRUE(loaded) << SDL_GetError();
    Reach(GetParam());
    std::optional<render_test::AllocationCounter> counter;
    std::size_t allocations = 0;
    std::uint64_t layoutsBefore = 0, layouts = 0;
    int frame = 0;
    engine::WindowLoopOptions window;
    window.frames = 40;
    std::string error;
    // The first frames upload meshes and textures; the last 15 are the steady ones.
    const auto result = engine::RunWindowLoop(
        engine, window, nullptr,
        [&] {
            if (++frame == 26) {
                counter.emplace();
                layoutsBefore = engine::Canvas::LayoutRuns();
            }
            if (frame == 40 && counter) {
                allocations = counter->Count();
                counter.reset();
                layouts = engine::Canvas::LayoutRuns() - layoutsBefore;
            }
            return true;
        },
        error);
    ASSERT_EQ(result, engine::WindowLoopResult::Done) << error;
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(layouts, 0u) << "branches laid out in the steady window frames";
}

// Test logs name the case instead of printing its bytes.
const char* Name(Screen p) {
    switch (p) {
        case Screen::Level:
            return "Level";
        case Screen::Running:
            return "Running";
        case Screen::Menu:
            return "Menu";
    }
    return "?";
}

void PrintTo(Screen p, std::ostream* os) {
    *os << Name(p);
}

INSTANTIATE_TEST_SUITE_P(Game, SteadyFrames,
                         ::testing::Values(Screen::Level, Screen::Running, Screen::Menu),
                         [](const auto& p) { return std::string(Name(p.param)); });

}  // namespace
