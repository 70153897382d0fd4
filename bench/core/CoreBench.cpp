// Core frame costs: one frame of 1,000 objects with three updating components each, starting
// and resuming 10,000 routines that each wait a frame twice, and how the hierarchy scales:
// world transforms over 100 to 100k objects in chains of depth 1, 10 and 100 (moving and still),
// creating and destroying objects each frame, destroying a scene's worth of roots, and objects
// with nothing to do per frame.
//
// Each scaling case times a floor beside our code in the same iterations, interleaved: plain
// arrays doing the same arithmetic with no engine around it. The counters `floor_ns_per_obj`,
// `ns_per_obj` and `ratio` (ours over the floor) are what to read; flat `ns_per_obj` across
// sizes and depths means linear total cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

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

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Fills the counters of a case that timed ours (the benchmark's own time) and a floor.
void Report(benchmark::State& state, double ours, double floor, double objects) {
    const double n = static_cast<double>(state.iterations()) * objects;
    state.counters["ns_per_obj"] = ours * 1e9 / n;
    state.counters["floor_ns_per_obj"] = floor * 1e9 / n;
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
}

// `count` objects in chains of `depth`: each chain a root and its descendants, one per level.
std::vector<engine::Transform*> MakeChains(int count, int depth) {
    std::vector<engine::Transform*> out;
    out.reserve(static_cast<std::size_t>(count));
    engine::Transform* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& o = (i % depth == 0) ? engine::GameObject::Create("Node")
                                                 : engine::GameObject::Create("Node", *parent);
        o.transform().SetLocalPosition({0.1f, 0.2f, 0.3f});
        o.transform().SetLocalEulerAngles({0, 3, 0});
        parent = &o.transform();
        out.push_back(parent);
    }
    return out;
}

// The floor: the same hierarchy as flat arrays in parent-first order, local values and world
// matrices side by side.
struct FlatHierarchy {
    std::vector<int> parent;
    std::vector<engine::Vector3> position;
    std::vector<engine::Quaternion> rotation;
    std::vector<engine::Matrix4> world;

    FlatHierarchy(int count, int depth) {
        for (int i = 0; i < count; ++i) {
            parent.push_back(i % depth == 0 ? -1 : i - 1);
            position.emplace_back(0.1f, 0.2f, 0.3f);
            rotation.push_back(engine::EulerDegrees({0, 3, 0}));
        }
        world.resize(static_cast<std::size_t>(count));
        Recompute();
    }
    void Recompute() {
        for (std::size_t i = 0; i < parent.size(); ++i) {
            const engine::Matrix4 local =
                glm::translate(engine::Matrix4(1.0f), position[i]) * glm::mat4_cast(rotation[i]);
            world[i] = parent[i] < 0 ? local : world[static_cast<std::size_t>(parent[i])] * local;
        }
    }
};

// Every object moves each frame, then every world matrix is read (a renderer's pass).
// Args: objects, depth.
void BM_WorldTransformsAllMoving(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    engine::Engine engine;
    auto nodes = MakeChains(count, depth);
    FlatHierarchy flat(count, depth);
    float sum = 0, floorSum = 0, step = 0;
    double ours = 0, floor = 0;
    for (auto _ : state) {
        step += 0.001f;
        auto start = Clock::now();
        for (engine::Transform* t : nodes) t->SetLocalPosition({step, 0.2f, 0.3f});
        for (engine::Transform* t : nodes) sum += t->localToWorldMatrix()[3][0];
        ours += Seconds(start);
        start = Clock::now();
        for (auto& p : flat.position) p.x = step;
        flat.Recompute();
        for (const auto& m : flat.world) floorSum += m[3][0];
        floor += Seconds(start);
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(floorSum);
    Report(state, ours, floor, count);
}

// Nothing moves; every world matrix is read each frame. Cost must not grow with depth.
void BM_WorldTransformsStill(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    engine::Engine engine;
    auto nodes = MakeChains(count, depth);
    FlatHierarchy flat(count, depth);
    float sum = 0, floorSum = 0;
    double ours = 0, floor = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (engine::Transform* t : nodes) sum += t->localToWorldMatrix()[3][0];
        ours += Seconds(start);
        start = Clock::now();
        for (const auto& m : flat.world) floorSum += m[3][0];
        floor += Seconds(start);
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(floorSum);
    Report(state, ours, floor, count);
}

// A holder of live objects: each frame `churn` of the oldest are destroyed and as many created
// (each with a component), then the frame runs. Args: live objects, churn per frame. The floor
// does the same with plain heap objects in a ring (allocation, a name, a component).
void BM_CreateDestroyChurn(benchmark::State& state) {
    const int live = static_cast<int>(state.range(0));
    const int churn = static_cast<int>(state.range(1));
    engine::Engine engine;
    std::vector<engine::GameObject*> ring;
    for (int i = 0; i < live; ++i) {
        engine::GameObject& o = engine::GameObject::Create("Churn");
        o.AddComponent<Host>();
        ring.push_back(&o);
    }
    engine.Step(1.0f / 60);
    struct FloorComponent {
        int value = 0;
    };
    struct FloorObject {
        std::string name;
        std::unique_ptr<FloorComponent> component;
    };
    std::vector<std::unique_ptr<FloorObject>> floorRing(static_cast<std::size_t>(live));
    for (auto& o : floorRing) o = std::make_unique<FloorObject>(FloorObject{"Churn", {}});
    std::size_t next = 0, floorNext = 0;
    double ours = 0, floor = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < churn; ++i) {
            engine::Destroy(*ring[next]);
            engine::GameObject& o = engine::GameObject::Create("Churn");
            o.AddComponent<Host>();
            ring[next] = &o;
            next = (next + 1) % ring.size();
        }
        engine.Step(1.0f / 60);
        ours += Seconds(start);
        start = Clock::now();
        for (int i = 0; i < churn; ++i) {
            floorRing[floorNext] = std::make_unique<FloorObject>(
                FloorObject{"Churn", std::make_unique<FloorComponent>()});
            floorNext = (floorNext + 1) % floorRing.size();
        }
        floor += Seconds(start);
    }
    Report(state, ours, floor, churn);
}

// Creating `count` roots and destroying them all (a scene's unload), oldest first.
void BM_CreateAndDestroyRoots(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    std::vector<engine::GameObject*> made(static_cast<std::size_t>(count));
    double ours = 0, floor = 0;
    struct FloorObject {
        std::string name;
    };
    for (auto _ : state) {
        auto start = Clock::now();
        for (auto& o : made) o = &engine::GameObject::Create("Root");
        for (auto* o : made) engine::Destroy(*o);
        engine.Step(1.0f / 60);
        ours += Seconds(start);
        start = Clock::now();
        std::vector<std::unique_ptr<FloorObject>> plain;
        for (int i = 0; i < count; ++i) plain.push_back(std::make_unique<FloorObject>("Root"));
        plain.clear();
        floor += Seconds(start);
    }
    Report(state, ours, floor, count);
}

// Objects whose components have nothing to do per frame: the frame over `count` of them,
// against the same frame over none (the floor, the per-frame cost that is not theirs).
void BM_IdleObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto empty = std::make_unique<engine::Engine>();
    empty->Step(1.0f / 60);
    double ours = 0, floor = 0;
    // One engine at a time may run: time the empty frame first, then the populated one.
    const int frames = 200;
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i) empty->Step(1.0f / 60);
    const double emptyFrame = Seconds(start) / frames;
    empty.reset();
    engine::Engine engine;
    for (int i = 0; i < count; ++i) {
        engine::GameObject::Create("Idle").AddComponent<Host>();
    }
    engine.StepFrames(2, 1.0f / 60);
    for (auto _ : state) {
        start = Clock::now();
        engine.Step(1.0f / 60);
        ours += Seconds(start);
        floor += emptyFrame;
    }
    Report(state, ours - floor, floor, count);
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;  // whole frame over the empty frame
}

void SizesAndDepths(benchmark::internal::Benchmark* b) {
    for (int count : {100, 1000, 10000, 100000}) {
        for (int depth : {1, 10, 100}) b->Args({count, depth});
    }
}

BENCHMARK(BM_WorldTransformsAllMoving)->Apply(SizesAndDepths)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldTransformsStill)->Apply(SizesAndDepths)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateDestroyChurn)
    ->ArgsProduct({{1000, 10000, 100000}, {10, 100, 1000}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateAndDestroyRoots)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleObjects)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
