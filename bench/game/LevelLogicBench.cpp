// The logic cost of a standard level, headless (no drawing): level 3 with the user's character,
// its enemies, the monster chasing and the ball passed around, everyone invulnerable so the
// level lasts, and a quick tap every second so the user passes too. Reports the median logic
// frame, heap allocations per frame and the passes made. physnav_bench gives the bare physics
// and navigation step of a level to set beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/GameSetup.h"
#include "bench/support/LevelPlay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/widgets/Canvas.h"
#include "game/characters/Enemy.h"
#include "game/gameplay/BallHolder.h"
#include "tests/render/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;
using benchsupport::Play;

struct Figures {
    std::vector<double> frameSeconds;  // per batch, seconds per frame
    double allocationsPerFrame = 0;
    int enemies = 0;
    int passes = 0;
};

Figures RunLevel(int batches, int frames) {
    Figures out;
    const auto folder = std::filesystem::temp_directory_path() / "brisko-level-logic-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        engine::Engine engine;
        engine::Canvas::SetScreenSize({540, 960});
        app::SetUpGame(engine, BRISKO_CONTENT_DIR, folder);
        engine.Boot(app::FirstScenePath());
        benchsupport::WaitForFirstLevel(engine);
        benchsupport::EnterLevelTwo(engine);
        engine::ScopedSubscription<BallHolder*, float> shots(
            BallHolder::OnAnyShootFull(), [&out](BallHolder*, float) { ++out.passes; });
        int frameCount = 0;
        benchsupport::RunOpening(engine, frameCount);
        out.enemies = static_cast<int>(Enemy::AllActive().size());
        out.passes = 0;
        std::size_t allocations = 0;
        for (int b = 0; b < batches; ++b) {
            render_test::AllocationCounter counter;
            const auto start = Clock::now();
            Play(engine, frames, frameCount);
            const double s = std::chrono::duration<double>(Clock::now() - start).count();
            allocations += counter.Count();
            out.frameSeconds.push_back(s / frames);
        }
        out.allocationsPerFrame = static_cast<double>(allocations) / (batches * frames);
    }
    std::filesystem::remove_all(folder);
    return out;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_LevelLogicFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    Figures f;
    for (auto _ : state) f = RunLevel(10, 120);
    state.counters["frame_us"] = Median(f.frameSeconds) * 1e6;
    state.counters["allocs_per_frame"] = f.allocationsPerFrame;
    state.counters["enemies"] = f.enemies;
    state.counters["passes"] = f.passes;
}
BENCHMARK(BM_LevelLogicFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
