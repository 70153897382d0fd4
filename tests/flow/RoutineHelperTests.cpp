// The routine helpers and the general helpers the game calls.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/toolkit/CoreExtentions.h"
#include "game/toolkit/Empty.h"
#include "tests/support/ErrorCapture.h"

namespace ce = CoreExtentions;

namespace {

class RoutineHelperTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Raw pointer to a component that its GameObject holds; null until SetUp has run, and the
    // fixture never deletes it.
    Empty* host = nullptr;
    void SetUp() override { host = &engine::GameObject::Create("Host").AddComponent<Empty>(); }
};

// The step value is elapsed time over duration, capped at 1. In the second row 0.25 + 0.3 + 0.3 +
// 0.3 = 1.15 must arrive as 1, and duration 0 must go from 0 to 1 in a single frame.
TEST_F(RoutineHelperTest, SteppedRoutineReachesExactlyOne) {
    struct Case {
        const char* what;
        float duration;
        std::vector<float> frames;  // frame times after the start
        std::vector<float> steps;   // step values seen, the start included
        int callbackAfterFrame;     // 1-based index into frames
    } cases[] = {
        {"one second at 0.25", 1.0f, {0.25f, 0.25f, 0.25f, 0.25f}, {0, 0.25f, 0.5f, 0.75f, 1}, 4},
        {"a long frame overshoots",
         1.0f,
         {0.25f, 0.3f, 0.3f, 0.3f},
         {0, 0.25f, 0.55f, 0.85f, 1},
         4},
        {"duration 0", 0.0f, {0.25f}, {0, 1}, 1},
    };
    for (const auto& c : cases) {
        std::vector<float> steps;
        // The frame counter goes up before each Step, so a callback records a 1-based frame;
        // callbackFrame left at 0 means it never ran.
        int callbackFrame = 0, frame = 0;
        RoutineSlot slot;
        ce::PlayCoroutine(*host, slot, [&] {
            return ce::CreateQuickSteppedRutine(
                *host, c.duration, DeltaTimeType::deltaTime, [&](float t) { steps.push_back(t); },
                [&] { callbackFrame = frame; });
        });
        // Compared before any Step, which proves the first call comes from starting the routine
        // and not from a frame.
        ASSERT_EQ(steps, std::vector<float>{0}) << c.what << ": step(0) runs inline";
        for (float dt : c.frames) {
            ++frame;
            engine.Step(dt);
        }
        // Must be an ASSERT: the loop below indexes c.steps by the size of steps.
        ASSERT_EQ(steps.size(), c.steps.size()) << c.what;
        for (std::size_t i = 0; i < steps.size(); ++i)
            EXPECT_NEAR(steps[i], c.steps[i], 1e-5f) << c.what;
        // Exact on purpose, while the values on the way get a tolerance: the last step has to be 1
        // itself, not a rounded sum.
        EXPECT_EQ(steps.back(), 1.0f) << c.what;
        EXPECT_EQ(callbackFrame, c.callbackAfterFrame) << c.what;
        EXPECT_FALSE(slot.IsRunning()) << c.what;
    }
}

TEST_F(RoutineHelperTest, SteppedRoutineWithoutCallbackEndsQuietlyAndStandsStillWhenPaused) {
    std::vector<float> steps;
    RoutineSlot slot;
    // Scale 0 makes deltaTime 0, so the routine is still called but its elapsed time stands still.
    engine::Time::SetTimeScale(0);
    ce::PlayCoroutine(*host, slot, [&] {
        return ce::CreateQuickSteppedRutine(*host, 0.5f, DeltaTimeType::deltaTime,
                                            [&](float t) { steps.push_back(t); });
    });
    engine.StepFrames(2, 0.25f);
    // One inline call at the start plus two paused frames.
    EXPECT_EQ(steps, (std::vector<float>{0, 0, 0}));  // called every frame with the same t
    engine::Time::SetTimeScale(1);
    // Two frames of 0.25 fill the duration of 0.5 only if the paused frames added nothing.
    engine.StepFrames(2, 0.25f);
    EXPECT_EQ(steps.back(), 1.0f);
    EXPECT_FALSE(slot.IsRunning());
}

// The four frames cover 1 second, longer than either wait, so a first routine that survived the
// second start would leave a 1 in the list.
TEST_F(RoutineHelperTest, WaitAndExecuteTwiceOnOneSlotRunsOnlyTheSecond) {
    std::vector<int> calls;
    RoutineSlot slot;
    ce::WaitAndExecute(*host, slot, 0.5f, false, [&] { calls.push_back(1); });
    ce::WaitAndExecute(*host, slot, 0.5f, false, [&] { calls.push_back(2); });
    engine.StepFrames(4, 0.25f);
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(RoutineHelperTest, WaitAndExecuteGameTimeStopsWhilePausedRealTimeDoesNot) {
    int game = 0, real = 0, empty = 0;
    RoutineSlot a, b;
    engine::Time::SetTimeScale(0);
    ce::WaitAndExecute(*host, a, 0.5f, false, [&] { ++game; });
    ce::WaitAndExecute(*host, b, 0.5f, true, [&] { ++real; });
    host->WaitAndExecute(0.5f, [&] { ++empty; });
    // One second of real time passes at scale 0: enough for both real-time waits, nothing for the
    // game-time one.
    engine.StepFrames(4, 0.25f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(empty, 1);  // the host's own wait counts real time
    engine::Time::SetTimeScale(1);
    // The game-time wait starts counting only now, and 2 * 0.25 completes its 0.5 seconds.
    engine.StepFrames(2, 0.25f);
    EXPECT_EQ(game, 1);
}

TEST_F(RoutineHelperTest, TimedWaitNeverFiresInTheFrameItStarted) {
    int calls = 0;
    RoutineSlot slot;
    // Even a wait of 0 must not call back from inside WaitAndExecute; the call comes with the next
    // Step.
    ce::WaitAndExecute(*host, slot, 0.0f, false, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    engine.Step(0.016f);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineHelperTest, InactiveHostIsRefusedAndTheSlotKeepsItsRoutine) {
    RoutineSlot slot;
    int calls = 0;
    ce::WaitAndExecute(*host, slot, 0.1f, false, [&] { ++calls; });
    const RoutineSlot before = slot;
    // Disabling the component blocks new starts but does not end the wait already running, unlike
    // deactivating the whole object as the next test does.
    host->SetEnabled(false);
    EXPECT_EQ(testsupport::ErrorOf([&] { ce::WaitAndExecute(*host, slot, 0.1f, false, [] {}); }),
              "El objeto está desactivado o el componente disabled.");
    EXPECT_TRUE(slot.IsRunning());
    host->SetEnabled(true);
    engine.StepFrames(10, 0.05f);
    EXPECT_EQ(calls, 1);  // the first routine ran on
}

TEST_F(RoutineHelperTest, RoutinesEndWithTheirHost) {
    int calls = 0;
    RoutineSlot slot;
    ce::WaitAndExecute(*host, slot, 0.1f, false, [&] { ++calls; });
    // Switching the object off ends the routine for good; switching it on again does not resume
    // it, though 0.5 seconds then pass against a wait of 0.1.
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    engine.StepFrames(10, 0.05f);
    EXPECT_EQ(calls, 0);
}

TEST_F(RoutineHelperTest, NonStopAnimationStartsNextFrameAndRunsUntilStopped) {
    std::vector<float> seen;
    RoutineSlot slot;
    ce::PlayCoroutine(*host, slot, [&] {
        return ce::NonStopAnimation(*host, DeltaTimeType::unscaledDeltaTime,
                                    [&](float dt) { seen.push_back(dt); });
    });
    // Unlike the stepped routine, this one makes no inline call at the start.
    EXPECT_TRUE(seen.empty());
    engine.StepFrames(3, 0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.25f, 0.25f}));
    slot.Stop();
    engine.Step(0.25f);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(RoutineHelperTest, TimeSourcesReadTheirClock) {
    // At scale 0.5 a step of 0.2 reads as 0.1 scaled and 0.2 unscaled, and the fixed step of 0.02
    // becomes 0.02 / 0.5 = 0.04 unscaled.
    engine::Time::SetTimeScale(0.5f);
    engine.Step(0.2f);
    EXPECT_FLOAT_EQ(GetDeltaTimeReader(DeltaTimeType::deltaTime)(), 0.1f);
    EXPECT_FLOAT_EQ(GetDeltaTimeReader(DeltaTimeType::unscaledDeltaTime)(), 0.2f);
    EXPECT_FLOAT_EQ(GetDeltaTimeReader(DeltaTimeType::fixedDeltaTime)(), 0.02f);
    EXPECT_FLOAT_EQ(GetDeltaTimeReader(DeltaTimeType::fixedUnscaledDeltaTime)(), 0.04f);
    // A value outside the enum falls back to the deltaTime reader.
    EXPECT_FLOAT_EQ(GetDeltaTimeReader(static_cast<DeltaTimeType>(7))(), 0.1f);
}

TEST_F(RoutineHelperTest, RandomPicks) {
    EXPECT_THROW(ce::GetRandom(std::vector<int>{}), engine::GameError);
    EXPECT_EQ(testsupport::ErrorOf([&] { ce::GetRandom(std::vector<int>{}); }), "List is empty");
    // Counts per drawn value, with room beyond 1 to 4 so that a draw just outside the range shows
    // up.
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 600; ++i)
        ++seen[static_cast<std::size_t>(ce::GetRandom({1, 4}, true, false))];
    EXPECT_EQ(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_EQ(seen[4], 0);  // y itself is never drawn without the top
    for (int i = 0; i < 100; ++i) {
        // The flags now leave out the bottom and let in the top: 2, 3 or 4.
        const int v = ce::GetRandom({1, 4}, false, true);
        EXPECT_TRUE(v >= 2 && v <= 4);
        // The bounds may come in either order; {5, 2} still gives a value from 2 to 5.
        const float f = ce::GetRandomBetweenXY({5, 2});
        EXPECT_TRUE(f >= 2 && f <= 5);
    }
}

TEST_F(RoutineHelperTest, GeometryHelpers) {
    auto& a = engine::GameObject::Create("A").transform();
    auto& b = engine::GameObject::Create("B").transform();
    auto& c = engine::GameObject::Create("C").transform();
    // Both candidates lie at distance 2 from a, which sets up the tie.
    b.SetPosition({2, 0, 0});
    c.SetPosition({-2, 0, 0});
    EXPECT_EQ(ce::GetIndexOfClosest(a, {&b, &c}), 0);  // a tie keeps the earlier
    EXPECT_EQ(ce::GetIndexOfClosest(a, {}), -1);
    c.SetPosition({1, 0, 0});
    EXPECT_EQ(ce::GetIndexOfClosest(a, {&b, &c}), 1);
    struct {
        engine::Vector2 v;
        float degrees;
    } angles[] = {{{1, 0}, 0}, {{0, 3}, 90}, {{-1, 0}, 180}, {{0, -1}, -90}, {{0, 0}, 0}};
    // Degrees run counterclockwise from +x, negative below the axis, and the zero vector gives 0.
    for (const auto& c2 : angles) EXPECT_NEAR(ce::AsAngle(c2.v), c2.degrees, 1e-3f);
    EXPECT_NEAR(ce::AsVector(90).y, 1, 1e-5f);
    // The factor is capped at 1: without the cap, 2 would give 2 + 2 * 2 = 6.
    EXPECT_FLOAT_EQ(ce::GetLerp({2, 4}, 2), 4);
    EXPECT_FLOAT_EQ(ce::GetLerp({2, 4}, 0.5f), 3);
    EXPECT_EQ(ce::Last(std::vector<int>{1, 2, 3}), 3);
}

}  // namespace
