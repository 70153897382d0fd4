// The cost of the enemies' behaviour trees, as one frame of nine trees.
//
// The shape measured (trivial node bodies): an InterruptSelector over
//   (Sequencer: has-ball true on alternate frames, a wait running 30 ticks, targets-in-view
//    true, a shoot action),
//   (Sequencer: monster-close true 1 frame in 4, an evade action running 10 ticks),
//   (a wander action running 20 ticks).
// It sits under a Repeat below the root, as the game's trees do. BM_TreeFrame ticks nine runners'
// copies of it; BM_HandWrittenFrame ticks nine trees of the same shape written as plain virtual
// calls, the floor. Counters: ns per node visit (a visit is one Execute of one node), heap
// allocations per frame. BM_CloneNine builds the nine copies (clone and bind), as enabling nine
// enemies does.
//
// BM_GameTreesOnALevel ticks the game's own trees on the nine enemies of a real level (level
// index 2, the user's character invisible so that the enemies pass among themselves), with
// their real conditions, navigation and passes: the time of the nine ticks of each frame only
// (the rest of the engine frame runs untimed between them), ns per node visit and heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/widgets/Canvas.h"
#include "game/ai/behaviour/ActionNode.h"
#include "game/ai/behaviour/BehaviourTree.h"
#include "game/ai/behaviour/BehaviourTreeRunner.h"
#include "game/ai/behaviour/InterruptSelector.h"
#include "game/ai/behaviour/Repeat.h"
#include "game/ai/behaviour/RootNode.h"
#include "game/ai/behaviour/Sequencer.h"
#include "game/characters/Enemy.h"
#include "game/characters/Player.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/saving/GameDataManager.h"
#include "game/states/GameplayState.h"
#include "game/states/MainGameState.h"
#include "tests/render/AllocationCounter.h"

namespace {

using namespace BehaviourTreeSystem::Runtime;
using Core::ActionNode;
using Core::BehaviourTree;
using Core::BehaviourTreeRunner;
using Core::Node;
using Core::NodeOf;
using State = Node::State;

constexpr int kTrees = 9;
int g_frame = 0;  // the frame being ticked; the conditions read it

// Success on frames where (frame + phase) % period == 0, else Failure.
class EveryNth : public NodeOf<EveryNth, ActionNode> {
public:
    EveryNth(int period = 1, int phase = 0) : period_(period), phase_(phase) {}
    void Initialize() override {}
    void OnStart() override {}
    void OnStop() override {}
    State Execution() override {
        return (g_frame + phase_) % period_ == 0 ? State::Success : State::Failure;
    }

private:
    int period_, phase_;
};

// Running for `ticks` ticks after each start, then Success.
class RunsFor : public NodeOf<RunsFor, ActionNode> {
public:
    explicit RunsFor(int ticks = 1) : ticks_(ticks) {}
    void Initialize() override {}
    void OnStart() override { left_ = ticks_; }
    void OnStop() override {}
    State Execution() override { return --left_ > 0 ? State::Running : State::Success; }

private:
    int ticks_, left_ = 0;
};

template <class C, class... N>
std::unique_ptr<C> Of(std::unique_ptr<N>... children) {
    auto c = std::make_unique<C>();
    (c->children.push_back(std::move(children)), ...);
    return c;
}

std::unique_ptr<BehaviourTree> ShapeTree() {
    auto top = Of<InterruptSelector>(
        Of<Sequencer>(std::make_unique<EveryNth>(2), std::make_unique<RunsFor>(30),
                      std::make_unique<EveryNth>(1), std::make_unique<RunsFor>(1)),
        Of<Sequencer>(std::make_unique<EveryNth>(4), std::make_unique<RunsFor>(10)),
        std::make_unique<RunsFor>(20));
    // Under a Repeat, as the game's trees are: a root that finishes is never ticked again.
    auto repeat = std::make_unique<Decorators::Repeat>();
    repeat->child = std::move(top);
    auto root = std::make_unique<Core::RootNode>();
    root->child = std::move(repeat);
    auto tree = std::make_unique<BehaviourTree>();
    tree->rootNode = std::move(root);
    return tree;
}

// Nine enemies with a runner each, holding copies of `asset`.
struct Enemies {
    explicit Enemies(const BehaviourTree& asset) {
        for (int i = 0; i < kTrees; ++i) {
            runners.push_back(
                &engine::GameObject::Create("Enemy").AddComponent<BehaviourTreeRunner>());
            runners.back()->Set(asset);
        }
    }
    void Frame() {
        ++g_frame;
        for (BehaviourTreeRunner* r : runners) r->Tick();
    }
    std::vector<BehaviourTreeRunner*> runners;
};

// Node visits of `frames` frames, counted through the runners' debugging hook.
template <class F>
double VisitsPerFrame(F frame, int frames) {
    long visits = 0;
    auto token = BehaviourTreeRunner::OnNodeExecution->Subscribe([&](Node&) { ++visits; });
    for (int i = 0; i < frames; ++i) frame();
    BehaviourTreeRunner::OnNodeExecution->Unsubscribe(token);
    return static_cast<double>(visits) / frames;
}

void BM_TreeFrame(benchmark::State& state) {
    engine::Engine engine;
    auto asset = ShapeTree();
    Enemies enemies(*asset);
    const double visits = VisitsPerFrame([&] { enemies.Frame(); }, 1200);
    std::size_t allocations = 0;
    {
        render_test::AllocationCounter counter;
        for (auto _ : state) enemies.Frame();
        allocations = counter.Count();
    }
    state.counters["visits/frame"] = visits;
    state.counters["ns/visit"] =
        benchmark::Counter(visits * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TreeFrame);

// The floor: the same shape and node semantics (resume, interrupt with abort) as plain
// virtual calls on hand-written structs.
struct VNode {
    virtual ~VNode() = default;
    virtual State Tick() = 0;
    virtual void Reset() {}
};
struct VEvery final : VNode {
    int period;
    explicit VEvery(int p) : period(p) {}
    State Tick() override { return g_frame % period == 0 ? State::Success : State::Failure; }
};
struct VRuns final : VNode {
    int ticks, left = 0;
    bool started = false;
    explicit VRuns(int t) : ticks(t) {}
    State Tick() override {
        if (!started) {
            started = true;
            left = ticks;
        }
        if (--left > 0) return State::Running;
        started = false;
        return State::Success;
    }
    void Reset() override { started = false; }
};
struct VSequence final : VNode {
    std::vector<VNode*> children;
    std::size_t current = 0;
    State Tick() override {
        for (; current < children.size(); ++current) {
            const State s = children[current]->Tick();
            if (s == State::Running) return s;
            if (s == State::Failure) {
                current = 0;
                return s;
            }
        }
        current = 0;
        return State::Success;
    }
    void Reset() override {
        current = 0;
        for (VNode* c : children) c->Reset();
    }
};
struct VInterrupt final : VNode {
    std::vector<VNode*> children;
    std::size_t running = SIZE_MAX;
    State Tick() override {
        for (std::size_t i = 0; i < children.size(); ++i) {
            const State s = children[i]->Tick();
            if (s == State::Failure) continue;
            if (running != SIZE_MAX && running != i) children[running]->Reset();
            running = s == State::Running ? i : SIZE_MAX;
            return s;
        }
        return State::Failure;
    }
};
// The root and the repeat: pass-throughs that restart nothing (the children restart themselves).
struct VPass final : VNode {
    VNode* child = nullptr;
    State Tick() override {
        const State s = child->Tick();
        return s == State::Running ? s : State::Running;
    }
};
struct VTree {
    VEvery hasBall{2}, inView{1}, close{4};
    VRuns wait{30}, shoot{1}, evade{10}, wander{20};
    VSequence pass, flee;
    VInterrupt top;
    VPass repeat, root;
    VTree() {
        root.child = &repeat;
        repeat.child = &top;
        pass.children = {&hasBall, &wait, &inView, &shoot};
        flee.children = {&close, &evade};
        top.children = {&pass, &flee, &wander};
    }
};

void BM_HandWrittenFrame(benchmark::State& state) {
    std::vector<std::unique_ptr<VTree>> trees;
    for (int i = 0; i < kTrees; ++i) trees.push_back(std::make_unique<VTree>());
    for (auto _ : state) {
        ++g_frame;
        for (auto& t : trees) benchmark::DoNotOptimize(t->root.Tick());
    }
    // Visits of the same shape are those of the runtime's trees (same semantics); reuse them.
    engine::Engine engine;
    auto asset = ShapeTree();
    Enemies enemies(*asset);
    const double visits = VisitsPerFrame([&] { enemies.Frame(); }, 1200);
    state.counters["ns/visit"] =
        benchmark::Counter(visits * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HandWrittenFrame);

void BM_CloneNine(benchmark::State& state) {
    engine::Engine engine;
    auto asset = ShapeTree();
    Enemies enemies(*asset);
    for (auto _ : state) {
        for (BehaviourTreeRunner* r : enemies.runners) r->Set(*asset);
    }
}
BENCHMARK(BM_CloneNine)->Unit(benchmark::kMicrosecond);

// Steps the engine until `done` holds (at most `seconds` of game time).
template <class F>
bool StepUntil(engine::Engine& engine, F done, float seconds = 30) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) engine.Step(1.0f / 60);
    return done();
}

void BM_GameTreesOnALevel(benchmark::State& state) {
    using GameStates::GameplayState;
    engine::Log::SetConsoleEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() / "brisko-bench-trees";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        engine::Engine engine;
        engine::Canvas::SetScreenSize({540, 960});
        app::SetUpGame(engine, BRISKO_CONTENT_DIR, folder);
        engine.Boot(app::FirstScenePath());
        if (!StepUntil(engine, [] { return GameplayState::Instance() != nullptr; })) {
            state.SkipWithError("the first level did not start");
            return;
        }
        GeneralGameplayManager::Instance().enemiesToSpawn = {kTrees, kTrees + 1};
        GameDataManager::AdvanceLevel();
        GameDataManager::AdvanceLevel();
        GameStates::MainGameState::Instance()->GoToGameplay(true);
        engine.StepFrames(2, 1.0f / 60);
        if (!StepUntil(engine, [] {
                return GameplayState::Instance() && Enemy::AllActive().size() == kTrees &&
                       Player::Instance();
            })) {
            state.SkipWithError("level index 2 did not start with nine enemies");
            return;
        }
        Player::Instance()->MakeInvisible();
        engine::Input::PushTouchDown({270, 300});
        engine.Step(1.0f / 60);
        engine::Input::PushTouchMove({280, 320});
        engine.StepFrames(5, 1.0f / 60);
        engine::Input::PushTouchUp();
        engine.StepFrames(180, 1.0f / 60);  // the ball comes out and is in play

        std::vector<BehaviourTreeRunner*> runners;
        for (Enemy* e : Enemy::AllActive()) {
            BehaviourTreeRunner* r = e->behaviourTreeRunner.Get();
            if (!r) continue;
            r->SetEnabled(false);  // ticked here, timed on their own
            runners.push_back(r);
        }
        double visits = 0;
        std::size_t allocations = 0;
        for (auto _ : state) {
            engine.Step(1.0f / 60);
            std::size_t counted = 0;
            const auto start = std::chrono::steady_clock::now();
            {
                render_test::AllocationCounter counter;
                for (BehaviourTreeRunner* r : runners) r->Tick();
                counted = counter.Count();
            }
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            allocations += counted;
            for (BehaviourTreeRunner* r : runners) {
                if (const BehaviourTree* tree = r->CurrentTree()) {
                    for (const Node* n : tree->nodes) visits += n->reached ? 1 : 0;
                }
            }
        }
        const auto frames = static_cast<double>(state.iterations());
        state.counters["trees"] = static_cast<double>(runners.size());
        state.counters["visits/frame"] = visits / frames;
        state.counters["ns/visit"] =
            benchmark::Counter(visits, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    }
    std::filesystem::remove_all(folder);
}
// Twenty seconds of play, the time of the ticks alone.
BENCHMARK(BM_GameTreesOnALevel)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
