// Lifecycle of components: the order of the hooks inside a frame, fixed steps per frame, objects
// created in the middle of a frame, activation through the hierarchy, and enabling.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameError.h"
#include "engine/core/Routine.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/support/ErrorCapture.h"

namespace coretest {
namespace {

using engine::GameObject;
using engine::Routine;
using Lines = std::vector<std::string>;

// Drives an engine one frame at a time and checks which hooks run, in what order and in which
// frame. Probes write a line for each recorded hook, stamped with the frame number, and the tests
// compare those lines with literal lists. Hooks triggered between two Steps carry the number of
// the frame just finished, so setup before the first Step shows as frame 0. Expectations therefore
// depend on where Clear and Step are called: clearing drops the lines but does not reset the frame
// count.
class LifecycleTest : public CoreTest {};

// Nothing is written before the first wait, so starting this routine leaves no line in the trace.
// Started before frame 1, it writes both of its lines in frame 1: the end-of-frame wait is reached
// early enough to be served in the same frame.
Routine NextFrameThenEndOfFrame(Trace& trace) {
    co_await engine::NextFrame{};
    trace.Add("routine");
    co_await engine::EndOfFrame{};
    trace.Add("end of frame");
}

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrderWithinFrames) {
    Probe& a = MakeProbe("A");
    engine.physicsStep.Subscribe([&](float) { trace.Add("physics"); });
    engine.render.Subscribe([&] { trace.Add("render"); });
    // Started before the first Step, so its first step runs here in frame 0 and its next-frame
    // wait is served in frame 1.
    a.StartCoroutine(NextFrameThenEndOfFrame(trace));
    // A fixed step as long as the frame gives exactly one FixedUpdate and one physics event per
    // frame, which keeps the expected list short.
    engine.time().fixedDeltaTime = 0.02f;

    engine.Step(0.02f);
    // Destruction is deferred: called between frames 1 and 2, it still lets A run all its hooks in
    // frame 2. OnDisable and OnDestroy come only after that frame's render event.
    Destroy(a.gameObject());
    engine.Step(0.02f);
    engine.Step(0.02f);

    EXPECT_EQ(trace.Lines(), (Lines{"0 A.Awake", "0 A.OnEnable",
                                    // frame 1
                                    "1 A.Start", "1 A.FixedUpdate", "1 physics", "1 A.Update",
                                    "1 routine", "1 A.LateUpdate", "1 end of frame", "1 render",
                                    // frame 2: destroyed at its end, after rendering
                                    "2 A.FixedUpdate", "2 physics", "2 A.Update", "2 A.LateUpdate",
                                    "2 render", "2 A.OnDisable", "2 A.OnDestroy",
                                    // frame 3: nothing left but the engine's own events
                                    "3 physics", "3 render"}));
}

// One row of the table. The length of stepsPerFrame also decides how many frames the test runs, so
// a longer list is all that is needed to watch a longer pattern.
struct FixedStepCase {
    const char* name;
    float frameTime;
    float fixedStep;
    float timeScale;
    std::vector<int> stepsPerFrame;
};

// CoreTest already derives from the gtest base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time and make it ambiguous.
class FixedStepTest : public CoreTest, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedStepTest, RunsTheFixedStepsThatFitTheFrameTime) {
    const FixedStepCase& c = GetParam();
    engine.time().fixedDeltaTime = c.fixedStep;
    engine::Time::SetTimeScale(c.timeScale);
    std::vector<float> deltaInFixed;
    // The action runs inside the hook, after the probe has written its line, so deltaTime is
    // sampled while the fixed step is in progress.
    MakeProbe("F").On(Hook::FixedUpdate,
                      [&] { deltaInFixed.push_back(engine::Time::deltaTime()); });

    std::vector<int> steps;
    // Counting starts at 1 because the first Step is frame 1. The frame number is part of the
    // trace line, so counting "3 F.FixedUpdate" gives the steps of frame 3 alone, although the
    // trace is never cleared.
    for (std::size_t frame = 1; frame <= c.stepsPerFrame.size(); ++frame) {
        engine.Step(c.frameTime);
        steps.push_back(trace.Count(std::to_string(frame) + " F.FixedUpdate"));
    }

    EXPECT_EQ(steps, c.stepsPerFrame);
    // Inside a fixed step, deltaTime reads the step length.
    for (float d : deltaInFixed) EXPECT_FLOAT_EQ(d, c.fixedStep);
}

// Test logs name the case instead of printing its bytes.
void PrintTo(const FixedStepCase& c, std::ostream* os) {
    *os << c.name;
}

// Time that does not fill a step carries over. With 0.05 s frames and 0.02 s steps, frame 1 runs 2
// steps and keeps 0.01 s, so frame 2 has 0.06 s and runs 3. At 60 frames per second, 6 frames make
// 0.1 s or 5 steps, so one frame in six runs none. The clamped frame holds 16.67 steps, hence 16,
// then 17 and 17 as the remainders add up.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(
        FixedStepCase{"OnePerFrame", 0.02f, 0.02f, 1, {1, 1, 1, 1}},
        // 4 x 0.005 must add up to a whole step despite float rounding.
        FixedStepCase{"ShortFramesAddUp", 0.005f, 0.02f, 1, {0, 0, 0, 1, 0, 0, 0, 1}},
        FixedStepCase{"LongFramesRunSeveral", 0.05f, 0.02f, 1, {2, 3, 2, 3}},
        FixedStepCase{
            "SixtyHertzFrames", 1.0f / 60, 0.02f, 1, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
        FixedStepCase{"PausedRunsNone", 0.02f, 0.02f, 0, {0, 0, 0}},
        FixedStepCase{"DoubleSpeedRunsTwice", 0.02f, 0.02f, 2, {2, 2, 2}},
        // A 1 s frame is clamped to a third of a second.
        FixedStepCase{"VeryLongFrameIsClamped", 1.0f, 0.02f, 1, {16, 17, 17}}),
    CaseName());

// Where, inside frame 1, a new object is created.
enum class SpawnPoint { Start, FixedUpdate, Update, LateUpdate, Routine, EndOfFrame, Render };

// The enum value is the index into the table, so the names must stay in the order of the
// SpawnPoint declaration. They become part of the test names, where gtest accepts no spaces.
std::string SpawnPointName(const ::testing::TestParamInfo<SpawnPoint>& p) {
    static const char* const kNames[] = {"Start",   "FixedUpdate", "Update", "LateUpdate",
                                         "Routine", "EndOfFrame",  "Render"};
    return kNames[static_cast<int>(p.param)];
}

class SpawnTest : public CoreTest, public ::testing::WithParamInterface<SpawnPoint> {};

// The callable is taken by value so that it is kept with the suspended routine. A reference to a
// temporary std::function would dangle by the time the routine resumes.
Routine CallNextFrame(std::function<void()> f) {
    co_await engine::NextFrame{};
    f();
}
Routine CallAtEndOfFrame(std::function<void()> f) {
    co_await engine::EndOfFrame{};
    f();
}

TEST_P(SpawnTest, ObjectsCreatedDuringAFrameStartInTheNextAndDoNotUpdateBefore) {
    engine.time().fixedDeltaTime = 0.02f;
    bool spawned = false;
    // The guard is needed because most of these places are reached repeatedly: FixedUpdate runs
    // twice in frame 1, and Update or the render event come round again in frame 2. Without it
    // there would be several objects named B.
    auto spawn = [&] {
        if (spawned || engine::Time::frameCount() != 1) return;
        spawned = true;
        MakeProbe("B");
    };
    // The empty list silences all of the spawner's lines, but its actions still run, since Quiet
    // affects only the writing.
    Probe& s = MakeProbe("S", {});
    switch (GetParam()) {
        case SpawnPoint::Start:
            s.On(Hook::Start, spawn);
            break;
        case SpawnPoint::FixedUpdate:
            s.On(Hook::FixedUpdate, spawn);
            break;
        case SpawnPoint::Update:
            s.On(Hook::Update, spawn);
            break;
        case SpawnPoint::LateUpdate:
            s.On(Hook::LateUpdate, spawn);
            break;
        case SpawnPoint::Routine:
            s.StartCoroutine(CallNextFrame(spawn));
            break;
        case SpawnPoint::EndOfFrame:
            s.StartCoroutine(CallAtEndOfFrame(spawn));
            break;
        case SpawnPoint::Render:
            engine.render.Subscribe(spawn);
            break;
    }

    // The second fixed step matters in frame 1: an object created in the first one must not
    // receive the second. In frame 2 it accounts for the doubled FixedUpdate line of B.
    engine.StepFrames(2, 0.04f);  // two fixed steps per frame

    ASSERT_TRUE(spawned);
    // The same list holds for every spawn point: Awake and OnEnable run inside the creating call
    // in frame 1, and everything from Start onwards waits for frame 2.
    EXPECT_EQ(trace.Matching("B."),
              (Lines{"1 B.Awake", "1 B.OnEnable", "2 B.Start", "2 B.FixedUpdate", "2 B.FixedUpdate",
                     "2 B.Update", "2 B.LateUpdate"}));
}

// Test logs name the case instead of printing its bytes.
void PrintTo(SpawnPoint p, std::ostream* os) {
    *os << SpawnPointName(::testing::TestParamInfo<SpawnPoint>(p, 0));
}

INSTANTIATE_TEST_SUITE_P(Points, SpawnTest,
                         ::testing::Values(SpawnPoint::Start, SpawnPoint::FixedUpdate,
                                           SpawnPoint::Update, SpawnPoint::LateUpdate,
                                           SpawnPoint::Routine, SpawnPoint::EndOfFrame,
                                           SpawnPoint::Render),
                         SpawnPointName);

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenAndAwakeRunsOnce) {
    Probe& p = MakeProbe("P");
    GameObject& c = GameObject::Create("C", p.transform());
    c.AddComponent<Probe>(trace, "C");
    GameObject& g = GameObject::Create("G", c.transform());
    // Switched off before its probe is added, so that G has not had its Awake when the parent is
    // toggled.
    g.SetActive(false);
    g.AddComponent<Probe>(trace, "G");
    engine.Step(0.02f);
    trace.Clear();

    // The hooks run inside SetActive, parent before child, and are stamped with frame 1 because no
    // Step has begun since. G has nothing to disable and writes no line.
    p.gameObject().SetActive(false);
    EXPECT_EQ(trace.Lines(), (Lines{"1 P.OnDisable", "1 C.OnDisable"}));
    // The child keeps its own flag while its place in the hierarchy makes it inactive. That flag
    // is what brings it back when the parent is activated again.
    EXPECT_TRUE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
    engine.Step(0.02f);
    EXPECT_EQ(trace.Lines().size(), 2u) << "inactive objects do not update";

    trace.Clear();
    p.gameObject().SetActive(true);
    engine.Step(0.02f);
    // No second Awake or Start; the grandchild stays inactive because its own flag is off.
    EXPECT_EQ(trace.Lines(),
              (Lines{"2 P.OnEnable", "2 C.OnEnable", "3 P.FixedUpdate", "3 C.FixedUpdate",
                     "3 P.Update", "3 C.Update", "3 P.LateUpdate", "3 C.LateUpdate"}));

    trace.Clear();
    // First activation of G, between frames 3 and 4: Awake and OnEnable run at once, Start with
    // the next Step.
    g.SetActive(true);
    engine.Step(0.02f);
    EXPECT_EQ(trace.Matching("G."), (Lines{"3 G.Awake", "3 G.OnEnable", "4 G.Start",
                                           "4 G.FixedUpdate", "4 G.Update", "4 G.LateUpdate"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivatesAndBackReactivates) {
    GameObject& shelf = GameObject::Create("Shelf");
    shelf.SetActive(false);
    Probe& item = MakeProbe("Item");
    trace.Clear();

    // No Step is taken in this test: SetParent itself runs OnDisable or OnEnable when the new
    // parent changes the active state.
    item.transform().SetParent(&shelf.transform());
    EXPECT_FALSE(item.gameObject().activeInHierarchy());
    item.transform().SetParent(nullptr);
    EXPECT_TRUE(item.gameObject().activeInHierarchy());

    EXPECT_EQ(trace.Lines(), (Lines{"0 Item.OnDisable", "0 Item.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsAddedToInactiveObjectsAwakeWhenActivated) {
    GameObject& o = GameObject::Create("O");
    o.SetActive(false);
    Probe& probe = o.AddComponent<Probe>(trace, "O");
    GameObject& kid = GameObject::Create("K", o.transform());
    kid.AddComponent<Probe>(trace, "K");

    EXPECT_EQ(testsupport::ErrorOf([&] { probe.StartCoroutine(NextFrameThenEndOfFrame(trace)); }),
              "Coroutine couldn't be started because the game object 'O' is inactive!")
        << "a routine started on an inactive object";
    // These two frames show that nothing runs while inactive, and they move the activation below
    // to frame 2.
    engine.StepFrames(2, 0.02f);
    EXPECT_TRUE(trace.Lines().empty());

    o.SetActive(true);
    engine.Step(0.02f);
    // Activation finishes Awake and OnEnable on the parent before it reaches the child, whereas
    // the frame runs each hook for both objects before going on to the next hook.
    EXPECT_EQ(trace.Lines(),
              (Lines{"2 O.Awake", "2 O.OnEnable", "2 K.Awake", "2 K.OnEnable", "3 O.Start",
                     "3 K.Start", "3 O.FixedUpdate", "3 K.FixedUpdate", "3 O.Update", "3 K.Update",
                     "3 O.LateUpdate", "3 K.LateUpdate"}));
}

TEST_F(LifecycleTest, AnAwakeThatDeactivatesItsObjectHoldsBackTheOtherHooks) {
    GameObject& o = GameObject::Create("O");
    o.SetActive(false);
    Probe& first = o.AddComponent<Probe>(trace, "First");
    o.AddComponent<Probe>(trace, "Second");
    // Registered while the object is inactive, since Awake runs inside the SetActive(true) below
    // and happens once. That single call also means the second activation is not undone.
    first.On(Hook::Awake, [&] { o.SetActive(false); });
    first.Quiet(Hook::FixedUpdate).Quiet(Hook::LateUpdate);
    o.SetActive(true);
    engine.Step(0.02f);
    EXPECT_EQ(trace.Lines(), (Lines{"0 First.Awake"}));
    EXPECT_FALSE(o.activeInHierarchy());

    trace.Clear();
    // First goes straight to OnEnable because its Awake is already done. Second was held back
    // entirely, so it gets its Awake only now.
    o.SetActive(true);
    engine.Step(0.02f);
    EXPECT_EQ(trace.Lines(), (Lines{"1 First.OnEnable", "1 Second.Awake", "1 Second.OnEnable",
                                    "2 First.Start", "2 Second.Start", "2 Second.FixedUpdate",
                                    "2 First.Update", "2 Second.Update", "2 Second.LateUpdate"}));
}

TEST_F(LifecycleTest, AComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    Probe& d = MakeProbe("D");
    // Awake and OnEnable already ran when the probe was added, so only Start is still owed, and it
    // stays owed through the two frames that follow.
    d.SetEnabled(false);
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(trace.Lines(), (Lines{"0 D.Awake", "0 D.OnEnable", "0 D.OnDisable"}));
    EXPECT_FALSE(d.isActiveAndEnabled());

    trace.Clear();
    d.SetEnabled(true);
    d.SetEnabled(false);
    d.SetEnabled(true);  // queued for Start once
    engine.Step(0.02f);
    EXPECT_EQ(trace.Lines(), (Lines{"2 D.OnEnable", "2 D.OnDisable", "2 D.OnEnable", "3 D.Start",
                                    "3 D.FixedUpdate", "3 D.Update", "3 D.LateUpdate"}));

    trace.Clear();
    d.SetEnabled(false);
    // Frame 4 passes while D is disabled and leaves no line, so the following OnEnable is stamped
    // 4 and the updates resume in frame 5.
    engine.Step(0.02f);
    d.SetEnabled(true);
    engine.Step(0.02f);
    EXPECT_EQ(trace.Lines(), (Lines{"3 D.OnDisable", "4 D.OnEnable", "5 D.FixedUpdate",
                                    "5 D.Update", "5 D.LateUpdate"}))
        << "Start runs once";
}

}  // namespace
}  // namespace coretest
