// Routines: the first step inline, each kind of wait and the frame it resumes in, child routines
// and handles, stopping (from outside, from inside, with the host) and errors thrown inside.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameError.h"
#include "engine/core/Routine.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/support/ErrorCapture.h"

namespace coretest {
namespace {

using engine::EndOfFrame;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::WaitUntil;
using Lines = std::vector<std::string>;

// Starts small coroutines on a host component, steps the engine and checks in which frame each
// part of them ran. The routines write to the shared trace, and the number of live routines shows
// whether any were left behind. The first step of a routine runs inside StartCoroutine, so lines
// written there carry the current frame, and later lines carry the frame that resumed them.
// Routines keep references to the trace and sometimes to a handle slot, so those objects must
// outlive them.
class RoutineTest : public CoreTest {
protected:
    // Counts suspended children as well as the routines started directly, so zero means that
    // nothing is left waiting.
    std::size_t Running() { return engine.routines().Count(); }

    // Initialised after the CoreTest base, so the engine already exists when the object is
    // created. The engine side owns the component, and this reference dangles once a test destroys
    // the object.
    Host& host = GameObject::Create("H").AddComponent<Host>();
};

// The slot is taken by reference on purpose: the routine must see the handle that StartCoroutine
// writes into the caller's variable, and a copy made at the call would still be empty.
Routine ThreeSteps(Trace& t, const RoutineHandle& slot) {
    t.Add(std::string("first, slot running: ") + (slot.IsRunning() ? "yes" : "no"));
    co_await NextFrame{};
    t.Add("second");
    co_await NextFrame{};
    t.Add("third");
}

TEST_F(RoutineTest, TheFirstStepRunsInsideStartWithTheSlotAlreadySet) {
    RoutineHandle slot;
    EXPECT_FALSE(slot.IsRunning());
    EXPECT_FALSE(slot.IsFinished()) << "an empty slot is neither running nor finished";

    // The slot has to be filled before the first step runs, otherwise a routine could not stop
    // itself in that step. The first trace line shows it was, and its place before "returned"
    // shows that the step ran inside this call.
    const RoutineHandle returned = host.StartCoroutine(ThreeSteps(trace, slot), &slot);
    trace.Add("returned");
    EXPECT_TRUE(returned.IsRunning());
    engine.StepFrames(3, 0.1f);

    EXPECT_EQ(trace.Lines(),
              (Lines{"0 first, slot running: yes", "0 returned", "1 second", "2 third"}));
    EXPECT_TRUE(slot.IsFinished());
    EXPECT_TRUE(returned.IsFinished());
    EXPECT_EQ(Running(), 0u);
    slot.Stop();  // stopping a finished routine does nothing
}

// Waits before it writes, so a routine started in frame n with a count of 2 leaves lines in frames
// n+1 and n+2.
Routine MarkNextFrames(Trace& t, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
        t.Add("routine");
    }
}

TEST_F(RoutineTest, NextFrameResumesInTheNextFrameAfterUpdateAndBeforeLateUpdate) {
    Probe& p = MakeProbe("P", {Hook::Update, Hook::LateUpdate});
    p.On(Hook::Update, [&] {
        // Started from Update, ahead of the point in frame 1 where waiting routines are resumed.
        // The first "routine" line still belongs to frame 2, so a next-frame wait is not served in
        // the frame that began it.
        if (engine::Time::frameCount() == 1) p.StartCoroutine(MarkNextFrames(trace, 2));
    });
    engine.StepFrames(3, 0.02f);
    EXPECT_EQ(trace.Lines(),
              (Lines{"1 P.Update", "1 P.LateUpdate", "2 P.Update", "2 routine", "2 P.LateUpdate",
                     "3 P.Update", "3 routine", "3 P.LateUpdate"}));
}

// One timed wait, started in frame 1. The wait is in seconds of game time or real time, while
// frameTime is the unscaled length passed to Step.
struct WaitCase {
    const char* name;
    bool realTime;
    float seconds;
    float frameTime;
    float timeScale;
    int resumeFrame;  // 0: not within 40 frames
};

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// The two waits are different types, so the choice is made by branching around two co_await
// expressions.
Routine WaitThenMark(Trace& t, bool realTime, float seconds) {
    if (realTime) {
        co_await WaitForSecondsRealtime{seconds};
    } else {
        co_await WaitForSeconds{seconds};
    }
    t.Add("resumed");
}

TEST_P(TimedWaitTest, ResumesInTheFirstFrameInWhichTheTimeHasPassed) {
    const WaitCase& c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    // Started from an Update of frame 1, so "never in the frame it started" is visible.
    Probe& p = MakeProbe("P", {});
    // The probe writes no hooks, which leaves the "resumed" line as the only one the trace can
    // hold.
    p.On(Hook::Update, [&] {
        if (engine::Time::frameCount() == 1) {
            p.StartCoroutine(WaitThenMark(trace, c.realTime, c.seconds));
        }
    });
    // Forty frames cover the slowest case, which resumes in frame 31, and are enough to show that
    // the paused one does not resume.
    engine.StepFrames(40, c.frameTime);

    const Lines expected =
        c.resumeFrame ? Lines{std::to_string(c.resumeFrame) + " resumed"} : Lines{};
    EXPECT_EQ(trace.Lines(), expected);
}

// Test logs name the case instead of printing its bytes.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

// Time counts from the frame after the start: 0.5 s at 0.25 s per frame needs frames 2 and 3, so
// it resumes in 3. Half speed yields 0.125 s per frame, needs four frames and resumes in 5.
// Lengths such as 0.1 have no exact float form, so their sums can fall slightly short of the
// target; the cases that add up check that this does not cost an extra frame.
INSTANTIATE_TEST_SUITE_P(
    Waits, TimedWaitTest,
    ::testing::Values(WaitCase{"GameSecondsAtQuarterFrames", false, 0.5f, 0.25f, 1, 3},
                      WaitCase{"ZeroSecondsWaitForTheNextFrame", false, 0, 0.25f, 1, 2},
                      WaitCase{"NegativeSecondsWaitForTheNextFrame", false, -1, 0.25f, 1, 2},
                      WaitCase{"ZeroRealSecondsWaitForTheNextFrame", true, 0, 0.25f, 1, 2},
                      WaitCase{"GameTimeStandsStillWhilePaused", false, 0.5f, 0.25f, 0, 0},
                      WaitCase{"RealTimeRunsWhilePaused", true, 0.5f, 0.25f, 0, 3},
                      WaitCase{"HalfSpeedTakesTwiceTheFrames", false, 0.5f, 0.25f, 0.5f, 5},
                      WaitCase{"RealTimeIgnoresDoubleSpeed", true, 0.5f, 0.25f, 2, 3},
                      WaitCase{"TenthSecondFramesAddUp", false, 0.3f, 0.1f, 1, 4},
                      WaitCase{"TwentiethSecondFramesAddUp", false, 0.3f, 0.05f, 1, 7},
                      WaitCase{"RealTenthSecondFramesAddUp", true, 0.7f, 0.1f, 1, 8},
                      WaitCase{"SixtyHertzFrames", false, 0.5f, 1.0f / 60, 1, 31}),
    CaseName());

Routine EndOfFrameTwice(Trace& t) {
    co_await EndOfFrame{};
    t.Add("end of frame 1");
    co_await EndOfFrame{};  // from inside the end-of-frame phase: the next frame's end
    t.Add("end of frame 2");
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateAndBeforeRendering) {
    Probe& p = MakeProbe("P", {Hook::Update, Hook::LateUpdate});
    // Starting in Update of frame 1 leaves that frame's end still ahead, so the first wait is
    // served in frame 1 and the second in frame 2.
    p.On(Hook::Update, [&] {
        if (engine::Time::frameCount() == 1) p.StartCoroutine(EndOfFrameTwice(trace));
    });
    engine.render.Subscribe([&] { trace.Add("render"); });
    engine.StepFrames(2, 0.02f);
    EXPECT_EQ(trace.Lines(),
              (Lines{"1 P.Update", "1 P.LateUpdate", "1 end of frame 1", "1 render", "2 P.Update",
                     "2 P.LateUpdate", "2 end of frame 2", "2 render"}));
}

Routine UntilThenMark(Trace& t, std::function<bool()> condition) {
    // The wait is a named local, so the condition it holds lives in the suspended routine and can
    // be called again every frame.
    WaitUntil wait{std::move(condition)};
    co_await wait;
    t.Add("condition met");
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameAfterTheUpdates) {
    bool flag = false;
    int checks = 0;
    auto condition = [&] {
        ++checks;
        return flag;
    };
    host.StartCoroutine(UntilThenMark(trace, condition));
    Probe& p = MakeProbe("P", {});
    // The flag is true only between the Updates of frames 3 and 4. A check made before the updates
    // would see it in frame 4 at the earliest, so the expected frame fixes the order too.
    p.On(Hook::Update, [&] { flag = engine::Time::frameCount() == 3; });
    engine.StepFrames(5, 0.02f);
    // Set in frame 3's Update (and cleared again in frame 4's): seen in frame 3.
    EXPECT_EQ(trace.Lines(), (Lines{"3 condition met"}));
    EXPECT_EQ(checks, 4) << "once when awaited, then once in each of frames 1 to 3";
}

TEST_F(RoutineTest, WaitUntilOnATrueConditionCarriesOnAtOnce) {
    // No Step follows: the line must come from within StartCoroutine, because a condition that
    // already holds does not suspend the routine.
    host.StartCoroutine(UntilThenMark(trace, [] { return true; }));
    EXPECT_EQ(trace.Lines(), (Lines{"0 condition met"}));
}

TEST_F(RoutineTest, WaitUntilIsNotCheckedInTheFrameItStarted) {
    bool flag = false;
    Probe& p = MakeProbe("P", {});
    p.On(Hook::Update, [&] {
        if (engine::Time::frameCount() != 1) return;
        p.StartCoroutine(UntilThenMark(trace, [&] { return flag; }));
        // Set after the condition was found false but before waiting routines are resumed in frame
        // 1. A check in that frame would succeed, so resuming in frame 2 shows that it was
        // skipped.
        flag = true;
    });
    engine.StepFrames(2, 0.02f);
    EXPECT_EQ(trace.Lines(), (Lines{"2 condition met"}));
}

// With zero frames the loop body never runs and the child ends without suspending. Otherwise it
// ends that many frames after it began.
Routine Child(Trace& t, int frames) {
    t.Add("child begin");
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
    }
    t.Add("child end");
}

Routine Parent(Trace& t, int childFrames) {
    t.Add("parent begin");
    // Awaiting the Routine itself starts the child here and ties it to this parent, unlike
    // awaiting a handle to a routine that is already running.
    co_await Child(t, childFrames);
    t.Add("parent after child");
    co_await NextFrame{};
    t.Add("parent end");
}

TEST_F(RoutineTest, AParentAwaitingAChildResumesInTheFrameTheChildEnds) {
    struct Case {
        int childFrames;
        Lines expected;
    };
    const Case cases[] = {
        // A child that ends in its first step: the parent carries on at once.
        {0,
         {"0 parent begin", "0 child begin", "0 child end", "0 parent after child",
          "1 parent end"}},
        {2,
         {"0 parent begin", "0 child begin", "2 child end", "2 parent after child",
          "3 parent end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.childFrames);
        trace.Clear();
        // Both cases share one engine whose frame count keeps rising, so the second starts in
        // frame 4. Its "6 child end" becomes "2 child end" once this offset is subtracted.
        const int first = engine::Time::frameCount();
        host.StartCoroutine(Parent(trace, c.childFrames));
        if (c.childFrames > 0) {
            // Parent and child each count while the child waits. A child of zero frames has
            // already ended by now, so that case is left out.
            EXPECT_EQ(Running(), 2u);
        }
        engine.StepFrames(4, 0.1f);
        Lines shifted;  // the cases are written as if started in frame 0
        for (const auto& l : trace.Lines()) {
            const auto space = l.find(' ');
            shifted.push_back(std::to_string(std::stoi(l.substr(0, space)) - first) +
                              l.substr(space));
        }
        EXPECT_EQ(shifted, c.expected);
        EXPECT_EQ(Running(), 0u);
    }
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildItAwaits) {
    const RoutineHandle parent = host.StartCoroutine(Parent(trace, 5));
    engine.Step(0.1f);
    // The child would have ended in frame 5. The frames stepped afterwards go well past that, so a
    // child left running would show up in the trace.
    parent.Stop();
    EXPECT_EQ(Running(), 0u);
    engine.StepFrames(8, 0.1f);
    EXPECT_EQ(trace.Lines(), (Lines{"0 parent begin", "0 child begin"}));
}

// The handle is copied into the routine, so the caller's variable may go away while the waiter is
// suspended. Waiting does not make the routine a child.
Routine AwaitHandle(Trace& t, RoutineHandle h) {
    t.Add("waiter begin");
    co_await h;
    t.Add("waiter resumed");
}

TEST_F(RoutineTest, AwaitingAHandleResumesWhenItEndsOrTheFrameAfterItIsStopped) {
    // Ends by itself in frame 2: the waiter resumes right after it, in the same frame.
    const RoutineHandle ends = host.StartCoroutine(Child(trace, 2));
    host.StartCoroutine(AwaitHandle(trace, ends));
    engine.StepFrames(3, 0.1f);
    EXPECT_EQ(trace.Lines(),
              (Lines{"0 child begin", "0 waiter begin", "2 child end", "2 waiter resumed"}));

    // Stopped between frames 3 and 4: the waiter resumes in frame 4, never re-entrantly.
    trace.Clear();
    const RoutineHandle stopped = host.StartCoroutine(Child(trace, 5));
    host.StartCoroutine(AwaitHandle(trace, stopped));
    // Stop is called outside a Step with a waiter pending. The waiter is only released for the
    // next frame, so no foreign code runs inside the call to Stop.
    stopped.Stop();
    EXPECT_EQ(trace.Lines().size(), 2u) << "no resumption inside Stop";
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(trace.Lines(), (Lines{"3 child begin", "3 waiter begin", "4 waiter resumed"}));

    // Already finished: carries on at once.
    trace.Clear();
    // The handle still reports the end of a routine that finished in frame 2, three frames ago, so
    // the waiter does not suspend.
    host.StartCoroutine(AwaitHandle(trace, ends));
    EXPECT_EQ(trace.Lines(), (Lines{"5 waiter begin", "5 waiter resumed"}));
}

TEST_F(RoutineTest, StoppingAWaiterLeavesTheRoutineItAwaits) {
    const RoutineHandle awaited = host.StartCoroutine(Child(trace, 2));
    const RoutineHandle waiter = host.StartCoroutine(AwaitHandle(trace, awaited));
    // The reverse of stopping a parent: the awaited routine was started on its own, so it goes on
    // and ends in frame 2.
    waiter.Stop();
    engine.StepFrames(3, 0.1f);
    EXPECT_EQ(trace.Lines(), (Lines{"0 child begin", "0 waiter begin", "2 child end"}));
}

Routine PendingAfterASecond(Trace& t) {
    t.Add("begin");
    co_await WaitForSeconds{1};
    t.Add("pending");
}

// One way of ending a host. keepsRunning tells whether the routine should survive it and reach its
// pending line.
struct HostEndCase {
    const char* name;
    std::function<void(Host&)> end;
    bool keepsRunning;
};

class HostEndTest : public CoreTest, public ::testing::WithParamInterface<HostEndCase> {};

TEST_P(HostEndTest, RoutinesEndWithTheirHostAndTheirPendingCodeNeverRuns) {
    GameObject& parent = GameObject::Create("Parent");
    Host& h = GameObject::Create("H", parent.transform()).AddComponent<Host>();
    // Several cases destroy the object, so it is held through a Ref that can be tested afterwards,
    // where a plain reference would dangle.
    const engine::Ref<GameObject> object = &h.gameObject();
    const RoutineHandle handle = h.StartCoroutine(PendingAfterASecond(trace));
    // One frame uses 0.25 s of the 1 s wait, leaving it due in frame 4. Deferred destruction,
    // which happens at the end of frame 2, still comes before that.
    engine.Step(0.25f);

    GetParam().end(h);
    engine.StepFrames(8, 0.25f);
    // Reactivation must not revive a stopped routine. The parent needs no test of its own, because
    // destroying it destroys this object too and the block is skipped.
    if (object) {
        object->SetActive(true);
        parent.SetActive(true);
    }
    engine.StepFrames(8, 0.25f);

    EXPECT_EQ(trace.Has("4 pending"), GetParam().keepsRunning);
    // One line is "begin", written in the first step. The surviving routine adds "pending" in
    // frame 4, as 4 x 0.25 s makes the full second.
    EXPECT_EQ(trace.Lines().size(), GetParam().keepsRunning ? 2u : 1u);
    EXPECT_TRUE(handle.IsFinished());
    EXPECT_EQ(engine.routines().Count(), 0u);
}

// Test logs name the case instead of printing its bytes.
void PrintTo(const HostEndCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, HostEndTest,
    ::testing::Values(
        HostEndCase{"ObjectDeactivated", [](Host& h) { h.gameObject().SetActive(false); }, false},
        HostEndCase{"ParentDeactivated",
                    [](Host& h) { h.transform().parent()->gameObject().SetActive(false); }, false},
        HostEndCase{"DeactivatedAndReactivatedAtOnce",
                    [](Host& h) {
                        // The routine is ended by the deactivation itself, not by a later look at
                        // the object's state, so switching back on before the next frame does not
                        // save it.
                        h.gameObject().SetActive(false);
                        h.gameObject().SetActive(true);
                    },
                    false},
        HostEndCase{"ObjectDestroyed", [](Host& h) { Destroy(h.gameObject()); }, false},
        HostEndCase{"ParentDestroyed",
                    [](Host& h) { Destroy(h.transform().parent()->gameObject()); }, false},
        HostEndCase{"ComponentDestroyed", [](Host& h) { Destroy(h); }, false},
        HostEndCase{"ObjectDestroyedImmediately", [](Host& h) { DestroyImmediate(h.gameObject()); },
                    false},
        HostEndCase{"AllStopped", [](Host& h) { h.StopAllCoroutines(); }, false},
        // Disabling the component leaves its routines running.
        HostEndCase{"ComponentDisabled", [](Host& h) { h.SetEnabled(false); }, true}),
    CaseName());

// The slot is a reference because the routine stops itself through the handle that StartCoroutine
// stores in it. With inFirstStep the stop happens inside that call, otherwise one frame later.
Routine StopsItself(Trace& t, const RoutineHandle& slot, bool inFirstStep, bool thenChild) {
    if (!inFirstStep) co_await NextFrame{};
    slot.Stop();
    t.Add("after stop");  // the rest of the step still runs
    if (thenChild) {
        co_await Child(t, 1);  // not started: the stopped routine ends here
    } else {
        co_await NextFrame{};
    }
    t.Add("never");
}

TEST_F(RoutineTest, ARoutineStoppingItselfEndsAtItsNextSuspension) {
    for (const auto& [inFirstStep, thenChild] :
         {std::pair{true, false}, {false, false}, {true, true}, {false, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "in first step " << inFirstStep << ", then child " << thenChild);
        trace.Clear();
        // A fresh slot for each combination, declared in the loop body so that it outlives the
        // routine reading it, which ends during the steps below.
        RoutineHandle slot;
        host.StartCoroutine(StopsItself(trace, slot, inFirstStep, thenChild), &slot);
        // A stop in the first step has taken full effect when StartCoroutine returns, as the
        // routine has reached its next wait by then. The other cases are still waiting for the
        // next frame.
        EXPECT_EQ(slot.IsFinished(), inFirstStep);
        engine.StepFrames(3, 0.1f);
        EXPECT_TRUE(slot.IsFinished());
        // The single line is "after stop". A "child begin" would mean that the child of the
        // stopped routine had been started.
        EXPECT_EQ(trace.Lines().size(), 1u);
        EXPECT_FALSE(trace.Has("never"));
        EXPECT_EQ(Running(), 0u);
    }
}

Routine DestroysItsOwnHost(Trace& t, Host& h) {
    t.Add("destroying");
    // From here on h refers to a destroyed component. The rest of the step uses only the trace,
    // which belongs to the fixture and not to the host.
    DestroyImmediate(h.gameObject());
    co_await NextFrame{};
    t.Add("never");
}

TEST_F(RoutineTest, ARoutineDestroyingItsHostAtOnceEndsCleanly) {
    // The fixture's host is gone after this call, so the checks below use only the handle, the
    // trace and the engine.
    const RoutineHandle handle = host.StartCoroutine(DestroysItsOwnHost(trace, host));
    EXPECT_TRUE(handle.IsFinished());
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(trace.Lines(), (Lines{"0 destroying"}));
    EXPECT_EQ(Running(), 0u);
}

Routine ThrowsNextFrame(Trace& t) {
    co_await NextFrame{};
    t.Add("throwing");
    throw engine::GameError("routine failed");
}

// The co_return is never reached, but it makes this function a coroutine. Without it the error
// would leave the plain call, before StartCoroutine had received a routine.
Routine ThrowsAtOnce() {
    throw engine::GameError("first step failed");
    co_return;
}

TEST_F(RoutineTest, AnErrorThrownInARoutinePropagatesOutOfStep) {
    const RoutineHandle failing = host.StartCoroutine(ThrowsNextFrame(trace));
    // The error passes through Step to the caller, and the failed routine is finished and removed
    // all the same.
    EXPECT_EQ(testsupport::ErrorOf([&] { engine.Step(0.1f); }), "routine failed")
        << "the error was swallowed";
    EXPECT_TRUE(failing.IsFinished());
    EXPECT_EQ(Running(), 0u);

    // Here the first step throws, so the error comes out of StartCoroutine and no routine is left
    // registered.
    EXPECT_THROW(host.StartCoroutine(ThrowsAtOnce()), engine::GameError);
    EXPECT_EQ(Running(), 0u);

    // The engine goes on afterwards.
    host.StartCoroutine(MarkNextFrames(trace, 1));
    // The Step that threw still counted as frame 1, so this one is frame 2 and the new routine
    // resumes in it.
    engine.Step(0.1f);
    EXPECT_EQ(trace.Lines(), (Lines{"1 throwing", "2 routine"}));
}

}  // namespace
}  // namespace coretest
