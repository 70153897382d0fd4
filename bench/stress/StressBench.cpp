// The logic cost of a crowded level, headless: the stress arena (StressArena.json beside this
// file: a big floor, the user's character, the monster, the ball and an enemy spawner) played
// with 25, 50, 100 and 200 characters, everyone invulnerable so the level lasts, the monster
// chasing and the ball passed around. Reports the median logic frame per character count and its
// cost per character: the goal is at most 2 ms a frame at 200 and a cost that grows linearly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "bench/support/LevelPlay.h"
#include "engine/content/JsonSceneSource.h"
#include "engine/content/ObjectDefinition.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/widgets/Canvas.h"
#include "game/characters/Enemy.h"
#include "game/flow/ScenesManager.h"
#include "game/gameplay/BallHolder.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using benchsupport::Play;
constexpr const char* kArenaPath = "stress/StressArena";

// Content scenes as usual, and the arena from a file outside the content folder.
class ArenaSource final : public engine::SceneSource {
public:
    explicit ArenaSource(fs::path arena) : arena_(std::move(arena)) {}

    std::unique_ptr<Prepared> Prepare(const std::string& path) override {
        if (path != kArenaPath) return content_.Prepare(path);
        auto prepared = std::make_unique<PreparedArena>();
        prepared->file = engine::ParseSceneFile(arena_);
        return prepared;
    }

    void Build(engine::Scene& scene, Prepared& prepared) override {
        auto* arena = dynamic_cast<PreparedArena*>(&prepared);
        if (!arena) return content_.Build(scene, prepared);
        // As the content scenes are built; the arena keeps nothing across loads.
        const engine::ObjectFile& file = *arena->file;
        engine::ObjectTreeBuilder builder;
        try {
            for (const engine::ObjectDefinition& def : file.objects) {
                builder.Create(def, file, scene, nullptr, {&scene, nullptr});
            }
            builder.Finish();
        } catch (...) {
            builder.Abandon();
            throw;
        }
    }

private:
    struct PreparedArena final : Prepared {
        std::shared_ptr<const engine::ObjectFile> file;
    };
    engine::JsonSceneSource content_;
    fs::path arena_;
};

struct Figures {
    std::vector<double> frameSeconds;  // per batch, seconds per frame
    int characters = 0;
    int passes = 0;
};

// The arena with `enemies` enemies, written to `file`.
void WriteArena(const fs::path& file, int enemies) {
    std::ifstream in(fs::path(BRISKO_STRESS_DIR) / "StressArena.json");
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(in);
    for (auto& child : scene["objects"][0]["children"]) {
        if (child["name"] != "EnemiesSpawner") continue;
        for (auto& component : child["components"]) {
            if (component["type"] == "EnemiesSpawner")
                component["fields"]["fixedEnemiesCount"] = enemies;
        }
    }
    std::ofstream(file) << scene.dump(1);
}

Figures RunArena(int characters, int batches, int frames) {
    Figures out;
    const fs::path folder = fs::temp_directory_path() / "brisko-stress-bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    WriteArena(folder / "StressArena.json", characters - 1);
    {
        engine::Engine engine;
        engine::Canvas::SetScreenSize({540, 960});
        app::SetUpGame(engine, BRISKO_CONTENT_DIR, folder / "data");
        engine::SceneManager::SetSource(std::make_shared<ArenaSource>(folder / "StressArena.json"));
        engine.Boot(app::FirstScenePath());
        benchsupport::WaitForFirstLevel(engine);
        // Level index 2 plays the arena.
        ScenesManager::Instance().levels.at(2) = kArenaPath;
        if (!benchsupport::EnterLevelTwo(engine))
            throw engine::GameError("the stress arena did not start");
        engine::ScopedSubscription<BallHolder*, float> shots(
            BallHolder::OnAnyShootFull(), [&out](BallHolder*, float) { ++out.passes; });
        int frameCount = 0;
        benchsupport::RunOpening(engine, frameCount);
        out.characters = static_cast<int>(Enemy::AllActive().size()) + 1;
        out.passes = 0;
        for (int b = 0; b < batches; ++b) {
            const auto start = Clock::now();
            Play(engine, frames, frameCount);
            const double s = std::chrono::duration<double>(Clock::now() - start).count();
            out.frameSeconds.push_back(s / frames);
        }
    }
    fs::remove_all(folder);
    return out;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StressArenaFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    Figures f;
    for (auto _ : state) f = RunArena(static_cast<int>(state.range(0)), 10, 120);
    const double frame = Median(f.frameSeconds);
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["us_per_character"] = frame * 1e6 / std::max(1, f.characters);
    state.counters["characters"] = f.characters;
    state.counters["passes"] = f.passes;
}
BENCHMARK(BM_StressArenaFrame)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
