// Renderer benchmarks on the software rasteriser, offscreen at 540x960: the whole frame of a
// representative arena (median and 95th percentile), the CPU time of submitting it (Render()
// without waiting for the rasteriser), and the CPU-only encoding step.
//
//   SDL_VIDEODRIVER is set to offscreen by the benchmark itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/FrameEncoder.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderWindow.h"
#include "tools/art/ArenaScene.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Context {
    engine::RenderWindow window;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::unique_ptr<Art::ArenaScene> scene;
    engine::FrameData frame;
    int msaa = -1;

    bool Open(int samples, benchmark::State& state) {
        if (msaa == samples && renderer) return true;
        scene.reset();
        if (renderer) renderer->Shutdown();
        renderer.reset();
        if (!window.IsOpen()) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            engine::RenderWindowOptions options;
            options.offscreen = true;
            std::string error;
            if (!window.Open(options, error)) {
                state.SkipWithError(error.c_str());
                return false;
            }
        }
        renderer = std::make_unique<engine::GlRenderer>(engine::GlRendererOptions{samples});
        std::string error;
        if (!renderer->Init(error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        scene = std::make_unique<Art::ArenaScene>(*renderer);
        msaa = samples;
        return true;
    }
};

Context& Gl() {
    static Context context;
    return context;
}

void Percentiles(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

// Whole frame: fill the frame data, render, and wait until the rasteriser has finished.
void BM_ArenaFrame(benchmark::State& state) {
    Context& c = Gl();
    if (!c.Open(static_cast<int>(state.range(0)), state)) return;
    std::vector<double> ms;
    ms.reserve(1024);
    float t = 0.0f;
    for (auto _ : state) {
        const auto start = Clock::now();
        c.scene->Build(c.frame, t, c.window.DrawableSize());
        c.renderer->BeginFrame(c.window.DrawableSize());
        c.renderer->Render(c.frame);
        c.window.Present();  // offscreen: glFinish
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        t += 1.0f / 60.0f;
    }
    Percentiles(state, ms);
    state.counters["draw_calls"] = c.renderer->Stats().drawCalls;
    state.counters["triangles"] = c.renderer->Stats().triangles;
}
BENCHMARK(BM_ArenaFrame)
    ->Arg(0)
    ->Arg(4)
    ->ArgName("msaa")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// CPU cost of submitting a frame: Render() alone (encoding, uploads of dynamic buffers and GL
// calls), with the rasteriser's work waited for outside the timed part.
void BM_ArenaSubmit(benchmark::State& state) {
    Context& c = Gl();
    if (!c.Open(0, state)) return;
    std::vector<double> ms;
    ms.reserve(4096);
    c.scene->Build(c.frame, 0.5f, c.window.DrawableSize());
    for (auto _ : state) {
        c.renderer->BeginFrame(c.window.DrawableSize());
        const auto start = Clock::now();
        c.renderer->Render(c.frame);
        const double elapsed =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(elapsed / 1000.0);
        ms.push_back(elapsed);
        c.window.Present();
    }
    Percentiles(state, ms);
}
BENCHMARK(BM_ArenaSubmit)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The encoding step only (sorting, culling, vertex generation, batching): no GL at all.
void BM_ArenaEncode(benchmark::State& state) {
    Context& c = Gl();
    if (!c.Open(0, state)) return;
    c.scene->Build(c.frame, 0.5f, c.window.DrawableSize());
    engine::FrameEncoder encoder;
    engine::EncodedFrame out;
    for (auto _ : state) {
        encoder.Encode(c.frame, {540, 960}, out);
        benchmark::DoNotOptimize(out.uiVertices.data());
    }
}
BENCHMARK(BM_ArenaEncode)->Unit(benchmark::kMicrosecond);

// Filling the frame data on the game side (what the scene adapter will do).
void BM_ArenaBuildFrameData(benchmark::State& state) {
    Context& c = Gl();
    if (!c.Open(0, state)) return;
    float t = 0.0f;
    for (auto _ : state) {
        c.scene->Build(c.frame, t, {540, 960});
        benchmark::DoNotOptimize(c.frame.meshes.data());
        t += 1.0f / 60.0f;
    }
}
BENCHMARK(BM_ArenaBuildFrameData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
