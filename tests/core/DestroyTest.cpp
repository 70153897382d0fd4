// Destruction: deferred to the end of the frame, Refs that read null from then on (and not
// before), whole subtrees, single components, and the bookkeeping of many destroyed components.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameError.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "tests/core/CoreTestSupport.h"

namespace coretest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Routine;
using Lines = std::vector<std::string>;

// Destroys objects and components at chosen moments and compares what ran with what should have
// run. Most tests use Probes, whose hooks write lines to the trace that start with the frame
// number; a test often steps once, clears the trace and then destroys, so the lines of interest
// start with 2. Destroy puts the work off to the end of the frame, while DestroyImmediate does it
// during the call. The later tests use Counters instead, which show whether the engine's update
// order survives when many components vanish.
class DestroyTest : public CoreTest {};

// Where, inside frame 1, the victim is destroyed.
enum class KillPoint { KillerFixedUpdate, KillerUpdate, OwnUpdate, Routine, KillerLateUpdate };

// Indexed by the enum's value, so the names must stay in the order of KillPoint.
std::string KillPointName(const ::testing::TestParamInfo<KillPoint>& p) {
    static const char* const kNames[] = {"KillerFixedUpdate", "KillerUpdate", "OwnUpdate",
                                         "Routine", "KillerLateUpdate"};
    return kNames[static_cast<int>(p.param)];
}

class DeferredDestroyTest : public CoreTest, public ::testing::WithParamInterface<KillPoint> {};

// Takes the function by value, so it is kept in the coroutine's own frame. A reference to the
// caller's temporary would dangle by the time the routine resumes after co_await.
Routine CallNextFrame(std::function<void()> f) {
    co_await engine::NextFrame{};
    f();
}

TEST_P(DeferredDestroyTest, TheVictimFinishesItsFrameAndIsGoneAfterRendering) {
    // Equal to the length of the step, so that each frame has one FixedUpdate.
    engine.time().fixedDeltaTime = 0.02f;
    // With an empty hook list the killer writes nothing, which leaves the trace to the victim. It
    // can still run actions, as Quiet stops the line and not the action.
    Probe& killer = MakeProbe("A", {});
    Probe& victim = MakeProbe("B");
    engine.Step(0.02f);
    trace.Clear();

    const Ref<GameObject> object = &victim.gameObject();
    const Ref<Probe> component = &victim;
    auto kill = [&] {
        // The killer's hooks run again in the step after the victim is gone. Without this check
        // the action would then dereference a null Ref.
        if (engine::Time::frameCount() != 2) return;
        Destroy(*object);
        EXPECT_TRUE(object) << "a Ref reads null only after the end of the frame";
        EXPECT_TRUE(object->IsDestroyQueued());
    };
    switch (GetParam()) {
        case KillPoint::KillerFixedUpdate:
            killer.On(Hook::FixedUpdate, kill);
            break;
        case KillPoint::KillerUpdate:
            killer.On(Hook::Update, kill);
            break;
        case KillPoint::OwnUpdate:
            victim.On(Hook::Update, kill);
            break;
        case KillPoint::Routine:
            // Started between the first two steps, the routine waits at NextFrame and calls kill
            // during the second.
            killer.StartCoroutine(CallNextFrame(kill));
            break;
        case KillPoint::KillerLateUpdate:
            killer.On(Hook::LateUpdate, kill);
            break;
    }
    bool seenWhileRendering = false;
    // Runs at rendering, after the updates and before the destruction, so both Refs must still be
    // set.
    engine.render.Subscribe([&] { seenWhileRendering = object && component; });

    engine.Step(0.02f);
    EXPECT_TRUE(seenWhileRendering);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(object, nullptr);
    // The same lines are expected for all five kill points. Even when destroyed from a
    // FixedUpdate, the victim still gets its Update and LateUpdate before the two teardown hooks.
    EXPECT_EQ(trace.Lines(), (Lines{"2 B.FixedUpdate", "2 B.Update", "2 B.LateUpdate",
                                    "2 B.OnDisable", "2 B.OnDestroy"}));

    trace.Clear();
    engine.Step(0.02f);
    EXPECT_TRUE(trace.Lines().empty());
    // The one object left is the killer's.
    EXPECT_EQ(engine.ObjectCount(), 1u);
}

// Test logs name the case instead of printing its bytes.
void PrintTo(KillPoint p, std::ostream* os) {
    *os << KillPointName(::testing::TestParamInfo<KillPoint>(p, 0));
}

INSTANTIATE_TEST_SUITE_P(Points, DeferredDestroyTest,
                         ::testing::Values(KillPoint::KillerFixedUpdate, KillPoint::KillerUpdate,
                                           KillPoint::OwnUpdate, KillPoint::Routine,
                                           KillPoint::KillerLateUpdate),
                         KillPointName);

TEST_F(DestroyTest, DestroyingAParentTakesItsSubtreeWithHooksParentsFirst) {
    Probe& p = MakeProbe("P");
    GameObject& c = GameObject::Create("C", p.transform());
    c.AddComponent<Probe>(trace, "C");
    GameObject& g = GameObject::Create("G", c.transform());
    g.AddComponent<Probe>(trace, "G");
    GameObject& sibling = GameObject::Create("S");
    const Ref<GameObject> refs[] = {&p.gameObject(), &c, &g};
    engine.Step(0.02f);
    trace.Clear();

    Destroy(p.gameObject());
    Destroy(p.gameObject());  // twice is once
    Destroy(c);               // already part of the subtree
    engine.Step(0.02f);

    std::vector<std::string> teardown;
    // The subtree also writes its normal update lines in frame 2, so the teardown lines are picked
    // out first.
    for (const auto& l : trace.Lines()) {
        if (l.find("OnDisable") != std::string::npos || l.find("OnDestroy") != std::string::npos) {
            teardown.push_back(l);
        }
    }
    // The whole subtree is disabled before the first OnDestroy runs, and both passes go from
    // parent to child.
    EXPECT_EQ(teardown, (Lines{"2 P.OnDisable", "2 C.OnDisable", "2 G.OnDisable", "2 P.OnDestroy",
                               "2 C.OnDestroy", "2 G.OnDestroy"}));
    for (const auto& r : refs) EXPECT_FALSE(r);
    EXPECT_EQ(engine.ObjectCount(), 1u);
    EXPECT_EQ(sibling.scene().GetRootGameObjects(), (std::vector<GameObject*>{&sibling}));
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
    Probe& a = MakeProbe("A");
    Probe& extra = a.gameObject().AddComponent<Probe>(trace, "X");
    const Ref<Probe> extraRef = &extra;
    engine.Step(0.02f);
    trace.Clear();

    Destroy(extra);
    EXPECT_TRUE(extraRef);
    engine.Step(0.02f);

    EXPECT_FALSE(extraRef);
    EXPECT_TRUE(a.gameObject().IsAlive());
    EXPECT_EQ(a.gameObject().GetComponents<Probe>(), (std::vector<Probe*>{&a}));
    // Destroy was called between two steps, so X still lives through frame 2 and is torn down at
    // its end.
    EXPECT_EQ(trace.Matching("X."), (Lines{"2 X.FixedUpdate", "2 X.Update", "2 X.LateUpdate",
                                           "2 X.OnDisable", "2 X.OnDestroy"}));
    trace.Clear();
    engine.Step(0.02f);
    EXPECT_EQ(trace.Lines(), (Lines{"3 A.FixedUpdate", "3 A.Update", "3 A.LateUpdate"}));
}

TEST_F(DestroyTest, ATransformCannotBeDestroyedOnItsOwn) {
    GameObject& o = GameObject::Create("O");
    EXPECT_THROW(Destroy(o.transform()), engine::GameError);
    engine.Step(0.02f);
    EXPECT_TRUE(o.IsAlive());
}

TEST_F(DestroyTest, DestroyImmediateClearsRefsAtOnce) {
    Probe& a = MakeProbe("A");
    const Ref<GameObject> ref = &a.gameObject();
    DestroyImmediate(a.gameObject());
    EXPECT_FALSE(ref);
    // No step has run, so the lines carry frame 0 and there is no Start among them.
    EXPECT_EQ(trace.Lines(),
              (Lines{"0 A.Awake", "0 A.OnEnable", "0 A.OnDisable", "0 A.OnDestroy"}));
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(DestroyTest, DestructionHooksMayDestroyMoreInTheSameFrame) {
    Probe& a = MakeProbe("A", {Hook::OnDestroy});
    Probe& b = MakeProbe("B", {Hook::OnDestroy});
    Probe& c = MakeProbe("C", {Hook::OnDestroy});
    // A is destroyed at the end of frame 1 and queues B from its own hook. B must be handled in
    // that same pass, not a frame later.
    a.On(Hook::OnDestroy, [&] { Destroy(b.gameObject()); });
    b.On(Hook::OnDestroy, [&] { DestroyImmediate(c.gameObject()); });
    Destroy(a.gameObject());
    engine.Step(0.02f);
    // B comes before C because a Probe writes its line before it runs its action, and C is
    // destroyed inside B's action.
    EXPECT_EQ(trace.Lines(), (Lines{"1 A.OnDestroy", "1 B.OnDestroy", "1 C.OnDestroy"}));
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

// Hooks that run while the engine goes away may destroy other roots at once, or make new
// objects (a service creating its host on first use).
TEST(EngineTeardown, HooksThatDestroyOrCreateObjectsDoNotTripTheTeardown) {
    // Declared outside the inner block so that it outlives the Engine, whose teardown makes the
    // hooks write to it.
    Trace trace;
    {
        engine::Engine e;
        GameObject& first = GameObject::Create("First");
        GameObject& second = GameObject::Create("Second");
        // Sets off a chain during teardown: First's OnDestroy destroys Second, and Second's
        // OnDisable creates Made, which must then be awoken and destroyed as well.
        first.AddComponent<Probe>(trace, "First").On(Hook::OnDestroy, [&] {
            DestroyImmediate(second);
        });
        second.AddComponent<Probe>(trace, "Second").On(Hook::OnDisable, [&] {
            GameObject::Create("Made").AddComponent<Probe>(trace, "Made");
        });
        e.Step(0.02f);
        trace.Clear();
    }
    // Checks that each line is present, not the order in which they came.
    for (const char* line :
         {"1 First.OnDestroy", "1 Second.OnDestroy", "1 Made.Awake", "1 Made.OnDestroy"}) {
        EXPECT_TRUE(trace.Has(line)) << line;
    }
}

// Counts its updates and writes its index to a shared order list.
class Counter : public engine::Component {
public:
    // The list is a local of the test and is gone before the fixture's engine, so the teardown
    // hooks must not touch it.
    Counter(int index, std::vector<int>& order) : index_(index), order_(order) {}
    int updates = 0;

protected:
    void Update() override {
        ++updates;
        order_.push_back(index_);
    }

private:
    int index_;
    std::vector<int>& order_;
};

TEST_F(DestroyTest, SurvivorsOfAMassDestroyStillUpdateOnceEachInCreationOrder) {
    std::vector<int> order;
    std::vector<Counter*> counters;
    for (int i = 0; i < 200; ++i) {
        counters.push_back(
            &GameObject::Create("N" + std::to_string(i)).AddComponent<Counter>(i, order));
    }
    engine.Step(0.02f);
    for (int i = 0; i < 200; ++i) {
        // Keeps the multiples of 4, which leaves 50 of the 200 objects.
        if (i % 4 != 0) Destroy(counters[i]->gameObject());
    }
    engine.Step(0.02f);  // 150 holes: the update list is compacted here

    order.clear();
    // A component added after the compaction, and one destroyed through its stored index.
    Counter& late = GameObject::Create("Late").AddComponent<Counter>(1000, order);
    // Destroys the component alone, so its object N8 stays alive and still counts at the end.
    Destroy(*counters[8]);
    engine.Step(0.02f);
    // Counter 8 still updated in the step just made, since its destruction waited for the end of
    // that frame. Clearing here leaves one frame without it to compare.
    order.clear();
    engine.Step(0.02f);

    std::vector<int> expected;
    for (int i = 0; i < 200; i += 4) {
        if (i != 8) expected.push_back(i);
    }
    expected.push_back(1000);
    EXPECT_EQ(order, expected);
    // Late was added before the last two steps and updates once in each.
    EXPECT_EQ(late.updates, 2);
    // 50 survivors, N8 among them, plus Late.
    EXPECT_EQ(engine.ObjectCount(), 51u);
}

// Only LateUpdate: the engine stops calling its (empty) Update, never its LateUpdate.
class LateOnly : public engine::Component {
public:
    int lates = 0;

protected:
    void LateUpdate() override { ++lates; }
};

// Inherits Counter's Update without overriding it.
class DerivedCounter : public Counter {
public:
    using Counter::Counter;
};

TEST_F(DestroyTest, EachPhaseRunsWhatATypeOverridesEvenAfterOthersAreDropped) {
    std::vector<int> order;
    LateOnly& late = GameObject::Create("Late").AddComponent<LateOnly>();
    DerivedCounter& derived = GameObject::Create("Derived").AddComponent<DerivedCounter>(1, order);
    // Disabled before its first frame: it starts, and updates, only once enabled.
    Counter& waiting = GameObject::Create("Waiting").AddComponent<Counter>(2, order);
    waiting.SetEnabled(false);
    // A hundred components that override no hook, so that there is much to drop from the update
    // list around the ones being checked.
    for (int i = 0; i < 100; ++i) GameObject::Create("Idle").AddComponent<Host>();
    engine.StepFrames(3, 0.02f);
    waiting.SetEnabled(true);
    engine.StepFrames(2, 0.02f);
    // The two runs make 3 + 2 = 5 frames; waiting was enabled for the last 2 of them.
    EXPECT_EQ(late.lates, 5);
    EXPECT_EQ(derived.updates, 5);
    EXPECT_EQ(waiting.updates, 2);  // started at the start of the frame after it was enabled
}

// One component destroying others at once inside Update: those later in the list do not run,
// and the rest of the frame goes on.
TEST_F(DestroyTest, DestroyImmediateInsideAPhaseSkipsWhatItDestroyed) {
    std::vector<int> order;
    // Created first, so its Update runs before those of the counters it destroys.
    Probe& killer = MakeProbe("Killer", {});
    std::vector<Counter*> counters;
    for (int i = 0; i < 6; ++i) {
        counters.push_back(
            &GameObject::Create("C" + std::to_string(i)).AddComponent<Counter>(i, order));
    }
    GameObject& last = GameObject::Create("Last");
    last.AddComponent<Counter>(9, order);
    bool done = false;
    killer.On(Hook::Update, [&] {
        // exchange returns the old value: false the first time, so the work goes on, and true from
        // then on. A second pass would use counters that no longer exist.
        if (std::exchange(done, true)) return;
        DestroyImmediate(counters[1]->gameObject());
        DestroyImmediate(last);  // the very end of the list
    });
    engine.Step(0.02f);
    // Counters 1 and 9 are missing from the very frame in which they were destroyed. Counter 2,
    // right after the gap, must be neither skipped nor run twice.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 4, 5}));
    order.clear();
    engine.Step(0.02f);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace coretest
