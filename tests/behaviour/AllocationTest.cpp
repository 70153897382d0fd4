// Ticking trees allocates nothing once they run: branch switches abort without building lists,
// the runner records its last node without building its name, parallels reuse their lists.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ai/behaviour/BehaviourTreeRunner.h"
#include "game/ai/behaviour/InterruptSelector.h"
#include "game/ai/behaviour/Parallel.h"
#include "game/ai/behaviour/Repeat.h"
#include "game/ai/behaviour/Sequencer.h"
#include "game/ai/behaviour/Wait.h"
#include "tests/behaviour/BehaviourTestSupport.h"
#include "tests/render/AllocationCounter.h"

namespace {

using namespace bttest;
using namespace BehaviourTreeSystem::Runtime;
using BehaviourTreeSystem::Runtime::Core::BehaviourTreeRunner;

TEST(TreeAllocations, SteadyFramesOfNineTreesAllocateNothing) {
    engine::Engine engine;
    bool flag = false;
    // Scripted nodes write no trace here (null trace), so they allocate nothing themselves.
    auto quiet = [](std::vector<State> r) { return std::make_unique<Scripted>(nullptr, "", r); };
    auto parallel = Composite<Parallel>(Nodes(quiet({R, R, S}), quiet({R, S})));
    parallel->abortOnAnyFail = true;
    auto asset = TreeOf(Composite<InterruptSelector>(
        Nodes(Composite<Sequencer>(Nodes(std::make_unique<Flagged>(&flag), quiet({R, S}))),
              Decorate<Decorators::Repeat>(Decorate<Wait>(std::move(parallel))))));
    std::vector<BehaviourTreeRunner*> runners;
    for (int i = 0; i < 9; ++i) {
        runners.push_back(&engine::GameObject::Create("E").AddComponent<BehaviourTreeRunner>());
        runners.back()->Set(*asset);
    }
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            flag = i % 3 == 0;  // switches branches, so the interrupt selector aborts often
            engine.Step(0.1f);
            for (auto* r : runners) r->Tick();
        }
    };
    frames(30);  // warm-up: the first runs size what they reuse
    render_test::AllocationCounter counter;
    frames(120);
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
