// Time control driven frame by frame: shifts and their return, hit stops replacing a running
// shift, the pause freezing a shift, the base time scale, and the fixed step following along.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/flow/TimeManager.h"

namespace {

using engine::Time;

// Gives each test its own engine, log capture and manager. Members are destroyed in reverse order,
// so the manager goes first, while the engine and the log it may use still exist; keep it declared
// last.
class TimeManagerTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    engine::Engine engine;
    engine::LogCapture log;
    std::unique_ptr<TimeManager> manager = std::make_unique<TimeManager>();

    void SetUp() override {
        manager->SetName("TimeManager");
        // Both legs of a shift are kept to a tenth of a second so tests run few frames. Tests that
        // must catch a shift halfway raise curveIn.time to 1.
        manager->curveIn.time = 0.1f;
        manager->curveOut.time = 0.1f;
        // The tests mostly use static calls such as TimeManager::HitStop and then watch
        // manager->Rutine(), which works only if this object is the registered instance.
        manager->InitializeSingleton();
    }
    void Frames(int n) { engine.StepFrames(n, kFrame); }
    // Runs frames until the shift routine ends; returns how many it took.
    int UntilShiftEnds(int limit = 2000) {
        // The limit keeps a shift that never ends from hanging the run: 2000 frames are about 33
        // seconds of game time. Reaching it returns the limit itself, so a caller can tell by
        // checking for less than 2000.
        int n = 0;
        while (manager->Rutine().IsRunning() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    // The fixed step divided by the scale stays at 0.02 while the two move together: at scale 0.05
    // the step is 0.001. It must not be called while paused, when the scale is 0.
    static float FixedForScale() { return Time::fixedDeltaTime() / Time::timeScale(); }
};

TEST_F(TimeManagerTest, AHitStopDipsHoldsInRealTimeAndReturnsToOne) {
    struct Case {
        HitLength length;
        float hold;
    } cases[] = {{HitLength::Short, 0.1f}, {HitLength::Long, 0.2f}};
    for (const Case& c : cases) {
        TimeManager::HitStop(c.length);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the shift starts next frame";
        float lowest = 1;
        // -1 marks that the low point has not been reached yet; unscaled time is never negative,
        // so it cannot be mistaken for a reading.
        double lowStart = -1, lowEnd = -1;
        int frames = 0;
        while (manager->Rutine().IsRunning() && frames < 2000) {
            Frames(1);
            ++frames;
            lowest = std::min(lowest, Time::timeScale());
            EXPECT_NEAR(FixedForScale(), 0.02f, 1e-4f) << "the fixed step follows the scale";
            // The threshold sits just above 0.05 so that rounding in the scale does not hide
            // frames of the hold.
            if (Time::timeScale() <= 0.0501f) {
                if (lowStart < 0) lowStart = Time::unscaledTime();
                lowEnd = Time::unscaledTime();
            }
        }
        EXPECT_FLOAT_EQ(lowest, 0.05f);
        // Measured on the unscaled clock. If the hold ran on scaled time, 0.1 s at scale 0.05
        // would last two real seconds. The margin of two frames covers the hold starting and
        // ending between samples.
        EXPECT_NEAR(lowEnd - lowStart, c.hold, 2 * kFrame) << "held for real seconds";
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
        EXPECT_TRUE(TimeManager::InTransition()) << "only a reset clears it";
        EXPECT_TRUE(TimeManager::CanBeOverrided());
    }
}

TEST_F(TimeManagerTest, AHitStopReplacesARunningShiftFromTheCurrentScale) {
    manager->curveIn.time = 1.0f;
    TimeManager::_StartDefaultSlowMotion();
    // 20 frames are a third of the one-second ramp, so the scale is caught on its way down, which
    // the two asserts below confirm.
    Frames(20);
    const float midway = Time::timeScale();
    ASSERT_LT(midway, 1);
    ASSERT_GT(midway, 0.2f);
    TimeManager::HitStop(HitLength::Short);
    Frames(1);
    EXPECT_LE(Time::timeScale(), midway) << "continues down from where the first stood";
    // One frame in, the new shift is still above its target of 0.05, so it ramps down and does not
    // jump.
    EXPECT_GT(Time::timeScale(), 0.05f);
    UntilShiftEnds();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TimeManagerTest, PauseFreezesAShiftAndResumeContinuesIt) {
    manager->curveIn.time = 1.0f;
    TimeManager::_StartTimeShift(0.5f, 0.1f, false, false);
    // Ten frames are a sixth of the one-second ramp towards 0.5, leaving most of it to be frozen
    // by the pause.
    Frames(10);
    const float before = Time::timeScale();
    const float fixedBefore = Time::fixedDeltaTime();
    TimeManager::Pause();
    TimeManager::Pause();  // a second pause keeps the first remembered scale
    EXPECT_TRUE(log.Contains("Pause"));
    // Half a second of frames passes, which would carry the ramp a long way if it counted time
    // during the pause.
    Frames(30);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), fixedBefore) << "the pause leaves the fixed step";
    TimeManager::Resume();
    EXPECT_FLOAT_EQ(Time::timeScale(), before);
    Frames(1);
    EXPECT_LT(Time::timeScale(), before);
    EXPECT_GT(Time::timeScale(), 0.5f) << "picked up where it stood";
    TimeManager::Resume();
    // The second search starts one past the first match, so it succeeds only if there are two
    // messages: a Resume with nothing paused is still logged.
    EXPECT_EQ(log.IndexOf("Resume", log.IndexOf("Resume") + 1) >= 0, true);
    UntilShiftEnds();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TimeManagerTest, TheSmoothReturnSettlesExactlyOnTheBaseScale) {
    TimeManager::_StartDefaultSlowMotion();
    const int frames = UntilShiftEnds();
    EXPECT_LT(frames, 2000);
    // Compared with EXPECT_EQ and not EXPECT_FLOAT_EQ, so even the last bit of rounding left over
    // from the curve would fail.
    EXPECT_EQ(Time::timeScale(), 1.0f) << "set exactly at the end";
}

TEST_F(TimeManagerTest, BaseTimeScaleShiftsBackOnlyOutsideATransition) {
    TimeManager::SetBaseTimeScale(2);  // not in transition: shifts back to 1 along curveOut
    EXPECT_TRUE(manager->Rutine().IsRunning());
    UntilShiftEnds();
    EXPECT_FLOAT_EQ(TimeManager::BaseTimeScale(), 2);
    // The base scale is changed step by step from 2: times 1.5 gives 3, times 0.5 gives 1.5, and
    // adding -0.5 gives 1.
    TimeManager::_Accelerate_BaseTime(1.5f);
    EXPECT_FLOAT_EQ(TimeManager::BaseTimeScale(), 3);
    TimeManager::_Deaccelerate_BaseTime(0.5f);
    EXPECT_FLOAT_EQ(TimeManager::BaseTimeScale(), 1.5f);
    TimeManager::_ModifyFlat_BaseTime(-0.5f);
    EXPECT_FLOAT_EQ(TimeManager::BaseTimeScale(), 1);

    // In a transition that may not be overridden, a shift back is reported and runs anyway.
    TimeManager::_StartTimeShift(0.5f, 0.05f, false, false);
    // Cleared so that the next check can only see a message from the call that follows, not one
    // from an earlier shift.
    log.Clear();
    manager->StartTimeShiftBack();
    EXPECT_TRUE(log.Contains("Ya hay una transicion activa"));
    log.Clear();
    TimeManager::_StartTimeShiftBack();
    EXPECT_FALSE(log.Contains("Ya hay una transicion activa")) << "the static form is guarded";
    UntilShiftEnds();

    // The finished shift still counts as a transition, so the reset is what clears the flag, along
    // with both scales.
    TimeManager::_ResetAll();
    EXPECT_FALSE(TimeManager::InTransition());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(TimeManager::BaseTimeScale(), 1);
}

TEST_F(TimeManagerTest, TheProxyHostIsMadeOnFirstNeedAndNamedAfterTheAsset) {
    Empty& proxy = manager->MonoProxy();
    EXPECT_EQ(proxy.gameObject().GetName(), manager->ToString() + "_TimeManagerProxy");
    // Addresses are compared, since a second host with the same name would pass a check on the
    // name alone.
    EXPECT_EQ(&manager->MonoProxy(), &proxy);
}

}  // namespace
