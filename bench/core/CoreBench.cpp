// Core frame costs: one frame of 1,000 objects with three updating components each, and
// starting and resuming 10,000 routines that each wait a frame twice.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace {

// A little work per Update, of the kind game components do: read the clock, move the object.
class Mover : public engine::Component {
protected:
    void Update() override {
        engine::Transform& t = transform();
        t.SetLocalPosition(t.localPosition() +
                           engine::Vector3(0, 0, speed_ * engine::Time::deltaTime()));
    }

private:
    float speed_ = 1.5f;
};

class Spinner : public engine::Component {
protected:
    void Update() override { angle_ += 90.0f * engine::Time::deltaTime(); }

private:
    float angle_ = 0;
};

class Ticker : public engine::Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

void BM_FrameOf1000ObjectsWith3UpdatingComponents(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& o = engine::GameObject::Create("Object");
        o.AddComponent<Mover>();
        o.AddComponent<Spinner>();
        o.AddComponent<Ticker>();
    }
    engine.Step(1.0f / 60);  // the Start calls
    for (auto _ : state) engine.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 3000);
    state.counters["components"] = 3000;
}
BENCHMARK(BM_FrameOf1000ObjectsWith3UpdatingComponents)->Unit(benchmark::kMicrosecond);

engine::Routine TwoFrames() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
}

class Host : public engine::Component {};

void BM_Start10000RoutinesAndRunThemOut(benchmark::State& state) {
    engine::Engine engine;
    Host& host = engine::GameObject::Create("Host").AddComponent<Host>();
    engine.Step(1.0f / 60);
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) host.StartCoroutine(TwoFrames());
        while (engine.routines().Count() > 0) {
            engine.Step(1.0f / 60);
            ++frames;
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Start10000RoutinesAndRunThemOut)->Unit(benchmark::kMillisecond);

}  // namespace
