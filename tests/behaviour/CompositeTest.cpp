// Composites ticked directly: results per tick and the exact order of every start, tick and stop
// of their scripted children.
#include <functional>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/ai/behaviour/InterruptSelector.h"
#include "game/ai/behaviour/Parallel.h"
#include "game/ai/behaviour/RandomSelector.h"
#include "game/ai/behaviour/Selector.h"
#include "game/ai/behaviour/Sequencer.h"
#include "tests/behaviour/BehaviourTestSupport.h"

namespace {

using namespace bttest;
using BehaviourTreeSystem::Runtime::InterruptSelector;
using BehaviourTreeSystem::Runtime::Parallel;
using BehaviourTreeSystem::Runtime::RandomSelector;
using BehaviourTreeSystem::Runtime::Selector;
using BehaviourTreeSystem::Runtime::Sequencer;

// Scripted children return preset results and log their hooks to a Trace, so a composite's
// behaviour can be compared as plain lists. The table test builds a fresh node per row, ticks it
// once per expected result and compares both the results and the whole trace. The tests after it
// look at what a trace cannot show: the flags left behind by an abort and the pick a random
// selector holds between ticks.
struct CompositeCase {
    const char* what;
    // Takes the row's Trace by reference because the scripted children keep a pointer to it for
    // their whole life.
    std::function<std::unique_ptr<Node>(Trace&)> build;
    // Its length also sets how many times the node is ticked.
    std::vector<State> results;      // of successive ticks
    std::vector<std::string> trace;  // every child hook, in order
};

TEST(Composites, TickTheirChildrenInTheDocumentedOrder) {
    const std::vector<CompositeCase> cases = {
        {"sequencer resumes at the running child",
         [](Trace& t) {
             // Tick 1 runs A and starts B, tick 2 runs only B, and in tick 3 B succeeds and C runs
             // within the same tick. A is not run again.
             return Composite<Sequencer>(
                 Nodes(Act(t, "A", {S}), Act(t, "B", {R, R, S}), Act(t, "C", {S})));
         },
         {R, R, S},
         {"A.start", "A.exec", "A.stop", "B.start", "B.exec", "B.exec", "B.exec", "B.stop",
          "C.start", "C.exec", "C.stop"}},
        {"sequencer stops at the first failure",
         [](Trace& t) { return Composite<Sequencer>(Nodes(Act(t, "A", {F}), Act(t, "B", {S}))); },
         {F},
         {"A.start", "A.exec", "A.stop"}},
        {"sequencer starts from its first child again after finishing",
         [](Trace& t) { return Composite<Sequencer>(Nodes(Act(t, "A", {S}), Act(t, "B", {F}))); },
         {F, F},
         {"A.start", "A.exec", "A.stop", "B.start", "B.exec", "B.stop", "A.start", "A.exec",
          "A.stop", "B.start", "B.exec", "B.stop"}},
        {"empty sequencer succeeds", [](Trace&) { return Composite<Sequencer>({}); }, {S}, {}},
        {"selector resumes at the running child",
         [](Trace& t) {
             return Composite<Selector>(Nodes(Act(t, "A", {F}), Act(t, "B", {R, S})));
         },
         {R, S},
         {"A.start", "A.exec", "A.stop", "B.start", "B.exec", "B.exec", "B.stop"}},
        {"selector stops at the first success",
         [](Trace& t) { return Composite<Selector>(Nodes(Act(t, "A", {S}), Act(t, "B", {S}))); },
         {S},
         {"A.start", "A.exec", "A.stop"}},
        {"empty selector fails", [](Trace&) { return Composite<Selector>({}); }, {F}, {}},
        {"interrupt selector re-checks earlier children and aborts the running branch",
         [](Trace& t) {
             // Tick 1: A fails, B1 succeeds and B2 keeps running. Tick 2 asks A again, and its
             // success aborts the branch, which calls stop on B1 as well although B1 had already
             // finished.
             return Composite<InterruptSelector>(
                 Nodes(Act(t, "A", {F, S}),
                       Composite<Sequencer>(Nodes(Act(t, "B1", {S}), Act(t, "B2", {R})))));
         },
         {R, S},
         {"A.start", "A.exec", "A.stop", "B1.start", "B1.exec", "B1.stop", "B2.start", "B2.exec",
          "A.start", "A.exec", "A.stop", "B1.stop", "B2.stop"}},
        {"interrupt selector keeps a running first child without aborting anything",
         [](Trace& t) {
             return Composite<InterruptSelector>(Nodes(Act(t, "A", {R, R}), Act(t, "B", {S})));
         },
         {R, R},
         {"A.start", "A.exec", "A.exec"}},
        {"parallel without abort: a failed child is finished and the node still succeeds",
         [](Trace& t) {
             // B's failure is final for this run: tick 2 executes only C, the one child still
             // running.
             return Composite<Parallel>(
                 Nodes(Act(t, "A", {S}), Act(t, "B", {F}), Act(t, "C", {R, S})));
         },
         {R, S},
         {"A.start", "A.exec", "A.stop", "B.start", "B.exec", "B.stop", "C.start", "C.exec",
          "C.exec", "C.stop"}},
        {"parallel with abort on fail aborts the running children once and fails",
         [](Trace& t) {
             // In tick 2 B fails and gets its own stop first; the abort then stops A and C but not
             // B a second time, and C is not executed in that tick.
             auto p = Composite<Parallel>(
                 Nodes(Act(t, "A", {R, R}), Act(t, "B", {R, F}), Act(t, "C", {R, R})));
             p->abortOnAnyFail = true;
             return p;
         },
         {R, F},
         {"A.start", "A.exec", "B.start", "B.exec", "C.start", "C.exec", "A.exec", "B.exec",
          "B.stop", "A.stop", "C.stop"}},
        {"empty parallel succeeds", [](Trace&) { return Composite<Parallel>({}); }, {S}, {}},
        {"empty random selector fails",
         [](Trace&) { return Composite<RandomSelector>({}); },
         {F},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the node so that it is destroyed after it.
        Trace trace;
        auto node = c.build(trace);
        std::vector<State> results;
        for (std::size_t i = 0; i < c.results.size(); ++i) results.push_back(node->Execute());
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(trace, c.trace);
    }
}

TEST(Composites, InterruptSelectorLeavesTheAbortedBranchUnstartedAndRunning) {
    Trace t;
    auto branch = Composite<Sequencer>(Nodes(Act(t, "B1", {S}), Act(t, "B2", {R})));
    // Raw pointers taken before ownership moves on. They stay valid because moving a unique_ptr
    // does not move the node it owns.
    Node* b2 = branch->children[1].get();
    auto sel = Composite<InterruptSelector>(Nodes(Act(t, "A", {F, S}), std::move(branch)));
    Node* b = sel->children[1].get();
    sel->Execute();
    // Both nodes have to be started here, or the checks for false after the abort would prove
    // nothing.
    ASSERT_TRUE(b->started);
    ASSERT_TRUE(b2->started);
    EXPECT_EQ(sel->Execute(), S);
    for (Node* n : {b, b2}) {
        EXPECT_FALSE(n->started);
        EXPECT_EQ(n->state, R);
    }
}

TEST(Composites, AbortStopsEveryNodeOfTheSubtreeOnceWhetherStartedOrNot) {
    Trace t;
    auto seq = Composite<Sequencer>(Nodes(Act(t, "A", {R}), Act(t, "B", {S}), Act(t, "C", {S})));
    seq->Execute();  // A started, B and C not
    // Drops A's start and exec so that the comparison below holds only what Abort wrote.
    t.clear();
    seq->Abort();
    EXPECT_EQ(t, (Trace{"A.stop", "B.stop", "C.stop"}));
    EXPECT_FALSE(seq->started);
}

TEST(Composites, RandomSelectorKeepsItsPickUntilTheChildCompletes) {
    engine::Engine engine;
    engine::Random::Seed(11);
    Trace t;
    auto sel = Composite<RandomSelector>(
        Nodes(Act(t, "A", {R, R, S}), Act(t, "B", {R, R, S}), Act(t, "C", {R, R, S})));
    std::set<int> picked;
    for (int run = 0; run < 30; ++run) {
        t.clear();
        EXPECT_EQ(sel->Execute(), R);
        // Read while the child is still running, so it names the child that the next two ticks
        // have to stay with.
        const int pick = sel->current;
        EXPECT_EQ(sel->Execute(), R);
        const auto* child = static_cast<Scripted*>(sel->children[pick].get());
        // The same child three ticks in a row, and nothing else.
        sel->Execute();
        // The trace is cleared once per run, not per tick, so a second child being touched would
        // add lines beyond these five.
        EXPECT_EQ(t.size(), 5u);  // start, exec x3, stop
        EXPECT_EQ(t.front(), child->label() + ".start");
        picked.insert(pick);
        // A script repeats its last result, here Success, once used up. Without the rewind a child
        // picked again would finish on its first tick and the Running checks would fail.
        for (auto& c : sel->children) static_cast<Scripted*>(c.get())->Rewind();
    }
    // With three equally likely children, 30 runs would miss one about twice in 100,000 seeds, and
    // the seed is fixed.
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
}

}  // namespace
