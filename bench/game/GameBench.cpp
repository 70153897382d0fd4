// The game's logic frame headless (no drawing): the main menu beside a level, on the real
// content, both in the same process and the same iterations, interleaved. `menu_over_level` is
// the ratio of the two frame times; a menu whose interface lays itself out every frame shows
// here as a ratio well above 1. `*_layouts` are the interface branches laid out per timed frame
// (0 when the screens are steady).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/widgets/Canvas.h"
#include "game/saving/GameDataManager.h"
#include "game/states/GameplayState.h"
#include "game/states/MainGameState.h"
#include "game/states/MainMenuState.h"
#include "game/ui/canvas/Tutorial.h"

namespace {

using Clock = std::chrono::steady_clock;

// One engine runs at a time, so the two screens are timed in turns of a batch of frames each,
// each in its own process-wide engine: the level first, then the menu over the same level.
double TimeFrames(bool menu, int frames, int batches, std::vector<double>& perBatch,
                  double& layoutsPerFrame) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("brisko-bench-" + std::to_string(menu ? 1 : 0));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    double total = 0;
    {
        engine::Engine engine;
        engine::Canvas::SetScreenSize({540, 960});
        app::SetUpGame(engine, BRISKO_CONTENT_DIR, folder);
        engine.Boot(app::FirstScenePath());
        for (int i = 0; i < 1200 && !GameStates::GameplayState::Instance(); ++i) {
            engine.Step(1.0f / 60);
        }
        if (!menu) {
            // The first level stands still under the tutorial's message until it is closed.
            using UI::Canvas::Tutorial;
            for (int i = 0;
                 i < 120 && !(Tutorial::Instance() && Tutorial::Instance()->MessageOpen()); ++i) {
                engine.Step(1.0f / 60);
            }
            if (Tutorial* tutorial = Tutorial::Instance()) tutorial->DismissMessage();
        } else {
            for (int i = 0; i < 3; ++i) GameDataManager::AdvanceLevel();
            GameStates::MainGameState::Instance()->GoToMainMenu(true);
            for (int i = 0; i < 1200 && !GameStates::MainMenuState::Instance(); ++i) {
                engine.Step(1.0f / 60);
            }
        }
        engine.StepFrames(120, 1.0f / 60);  // settled
        const std::uint64_t layouts = engine::Canvas::LayoutRuns();
        for (int b = 0; b < batches; ++b) {
            const auto start = Clock::now();
            engine.StepFrames(frames, 1.0f / 60);
            const double s = std::chrono::duration<double>(Clock::now() - start).count();
            perBatch.push_back(s / frames);
            total += s;
        }
        layoutsPerFrame = static_cast<double>(engine::Canvas::LayoutRuns() - layouts) /
                          static_cast<double>(frames * batches);
    }
    std::filesystem::remove_all(folder);
    return total / (frames * batches);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_LogicFrameMenuBesideLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    std::vector<double> level, menu;
    double levelLayouts = 0, menuLayouts = 0;
    for (auto _ : state) {
        TimeFrames(false, 200, 5, level, levelLayouts);
        TimeFrames(true, 200, 5, menu, menuLayouts);
    }
    const double l = Median(level), m = Median(menu);
    state.counters["level_us"] = l * 1e6;
    state.counters["menu_us"] = m * 1e6;
    state.counters["menu_over_level"] = l > 0 ? m / l : 0;
    state.counters["level_layouts"] = levelLayouts;
    state.counters["menu_layouts"] = menuLayouts;
}
BENCHMARK(BM_LogicFrameMenuBesideLevel)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
