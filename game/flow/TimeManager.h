// Time control: smooth shifts of the engine's time scale to a target and back (slow motion),
// short hit stops, a pause that remembers the previous scale, and a base time scale that shifts
// return to. Every change made here also scales the fixed physics step, so physics keeps the
// same number of steps per scaled second (the pause alone leaves the step as it is).
//
// At most one shift runs at a time: every start stops the previous one. The shifts run on a
// proxy host object, made on first need and left to go with its scene. Shift progress uses
// scaled game time, so a shift towards a low scale slows down as the scale drops; hold times
// are real time.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Statics.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"
#include "game/toolkit/CodeAnimatorCurve.h"
#include "game/toolkit/Empty.h"

enum class HitLength { Short = 0, Long = 1 };

struct TimeShift {
    float TimeScale = 1;
    float Duration = 0;  // seconds
    TimeShift() = default;
    TimeShift(float targetTime, float duration) : TimeScale(targetTime), Duration(duration) {}
};

class TimeManager : public RuntimeScriptableSingleton<TimeManager> {
public:
    CodeAnimatorCurve curveIn;               // shape and length of a shift towards a target
    CodeAnimatorCurve curveOut;              // shape and length of a shift back to 1
    CodeAnimatorCurve resetCurve;            // not read
    float defaultSlowMotionDuration = 0.1f;  // seconds held
    float slowMotionAmmount = 0.2f;          // time scale of the default slow motion
    float longHitStopDuration = 0.2f;        // seconds held
    float shortHitStopDuration = 0.1f;       // seconds held
    float shiftBackSmooth = 0.2f;            // seconds, smoothing time of the smooth return

    // Records the fixed step that time scale 1 stands for.
    void InitializeSingleton() override;
    void Fields(engine::FieldVisitor& v) override;

    static void _ResetAll();
    static void _Accelerate_BaseTime(float percentaje);
    static void _Deaccelerate_BaseTime(float percentaje);
    static void _ModifyFlat_BaseTime(float ammount);
    static void _StartDefaultSlowMotion();
    static void _StartTimeShift(float target, float duration, bool canBeOverrided, bool useSmooth);
    static void _StartTimeShiftBack();
    static void HitStop(HitLength length);
    static void Pause();
    static void Resume();
    [[nodiscard]] static float BaseTimeScale() { return *baseTimeScale_; }
    static void SetBaseTimeScale(float value);

    // Shifts to `target` along curveIn, holds `duration` seconds of real time, then returns
    // (smoothly towards the base scale, or to 1 along curveOut).
    void StartTimeShift(float target, float duration, bool useSmooth);
    void StartTimeShiftBack();
    void _Resume() { Resume(); }
    Empty& MonoProxy();

    [[nodiscard]] static bool InTransition() { return *inTransition_; }
    [[nodiscard]] static bool CanBeOverrided() { return *canBeOverrided_; }
    [[nodiscard]] static bool InPause() { return *inPause_; }
    [[nodiscard]] float DefaultFixedDeltaTime() const { return defaulFixedDeltaTime_; }
    [[nodiscard]] const engine::RoutineHandle& Rutine() const { return rutine_; }

private:
    void _SetTimeScale(float nTimeScale);
    void _HitStop(HitLength length);
    engine::Routine TimeShiftTo(float targetTime, const CodeAnimatorCurve& curve,
                                bool resetModifyFlag);
    engine::Routine TimeShiftBack(bool resetModifyFlag);
    engine::Routine StartTemporalShiftRutine(float targetTime, float duration, bool useSmooth);
    void Run(engine::Routine routine);

    engine::RoutineHandle rutine_;
    engine::Ref<Empty> monoProxy_;
    float defaulFixedDeltaTime_ = 0.02f;

    static inline engine::Static<bool> inTransition_{false};
    static inline engine::Static<bool> canBeOverrided_{false};
    static inline engine::Static<bool> inPause_{false};
    static inline engine::Static<float> beforePauseValue_{1.0f};
    static inline engine::Static<float> baseTimeScale_{1.0f};
};
