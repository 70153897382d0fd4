// The text picture of a running tree: every node with its state and flags, the last node
// ticked marked, and the runner found by its character's name or path.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ai/behaviour/BehaviourTreeRunner.h"
#include "game/ai/behaviour/InterruptSelector.h"
#include "game/ai/behaviour/Sequencer.h"
#include "game/ai/behaviour/TreeDump.h"
#include "game/ai/behaviour/Wait.h"
#include "tests/behaviour/BehaviourTestSupport.h"

namespace {

using namespace bttest;
using namespace BehaviourTreeSystem::Runtime;
using Core::BehaviourTreeRunner;

// Builds a small tree in code, gives it to a runner on a named character, advances one frame and
// compares the dump line by line. The single tick leaves nodes in different conditions: finished,
// running and not reached. Lookup is checked by plain name and by parent path, and a runner
// without a tree has its own one-line answer.
TEST(TreeDump, ShowsEveryNodesStateAndTheLastNodeTicked) {
    engine::Engine engine;
    Trace t;
    // Keeps the gate closed, so "shoot" is not reached and the selector moves on to the wait.
    bool flag = false;
    auto gate = std::make_unique<Flagged>(&flag);
    gate->child = Act(t, "shoot", {S});
    auto wait = Decorate<Wait>(Act(t, "after", {S}));
    // An override comes first in the dump, with the node's own name in brackets after it.
    wait->overrideName = "pause";
    auto asset = TreeOf(Composite<InterruptSelector>(Nodes(std::move(gate), std::move(wait))));
    asset->SetName("Careful");
    auto& group = engine::GameObject::Create("Enemies");
    auto& enemy = engine::GameObject::Create("Enemy 2", group.transform());
    auto& runner = enemy.AddComponent<BehaviourTreeRunner>();
    runner.Set(*asset);
    engine.Step(0.25f);
    runner.Tick();
    // "after" is not reached because no time has passed since the wait began. Unreached nodes
    // still read Running, so "reached" is what tells them apart.
    EXPECT_EQ(DescribeTree(runner),
              (std::vector<std::string>{
                  "tree of Enemy 2 (Careful): Running, last node Wait 1.00",
                  "  RootNode: Running, started, reached",
                  "    InterruptSelector: Running, started, reached",
                  "      IF: Flagged: Failure, reached", "        Scripted: Running",
                  "      pause (Wait 1.00): Running, started, reached  <- last",
                  "        Scripted: Running"}));
    EXPECT_EQ(Core::FindRunner("Enemy 2"), &runner);
    EXPECT_EQ(Core::FindRunner("Enemies/Enemy 2"), &runner);
    // The object exists but carries no runner itself; its child's runner does not count.
    EXPECT_EQ(Core::FindRunner("Enemies"), nullptr);
}

TEST(TreeDump, SaysWhenTheRunnerHasNoTree) {
    engine::Engine engine;
    auto& runner = engine::GameObject::Create("Idle").AddComponent<BehaviourTreeRunner>();
    EXPECT_EQ(DescribeTree(runner), (std::vector<std::string>{"tree of Idle: no tree"}));
}

}  // namespace
