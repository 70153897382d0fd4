/*
 * Drives the engine's time scale with coroutines and keeps the fixed step in proportion to it.
 * Static calls such as HitStop forward to the instance, and every shift goes through Run, which
 * replaces the routine in progress. The shift loops advance once a frame and leave the scale alone
 * while the pause flag is set, so a paused shift picks up where it stopped. The flags and the base
 * scale are static, shared by the static calls and the routines.
 */
#include "game/flow/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

// The standard critically damped smoothing towards `target`, without a speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it: smoothTime 0.2 and dt 0.02 give x = 0.2 and a decay
    // of about 0.819.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The two comparisons agree when the output has crossed to the far side of the target; it then
    // lands on the target and its velocity is dropped, or it would swing back.
    if (dt > 0 && (target - current > 0.0f) == (output > target)) {  // no overshoot
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace

void TimeManager::InitializeSingleton() {
    RuntimeScriptableSingleton::InitializeSingleton();
    defaulFixedDeltaTime_ = engine::Time::fixedDeltaTime();
}

void TimeManager::Fields(engine::FieldVisitor& v) {
    RuntimeScriptableSingleton::Fields(v);
    v.Field("curveIn", curveIn);
    v.Field("curveOut", curveOut);
    v.Field("resetCurve", resetCurve);
    v.Field("defaultSlowMotionDuration", defaultSlowMotionDuration);
    v.Field("slowMotionAmmount", slowMotionAmmount);
    v.Field("longHitStopDuration", longHitStopDuration);
    v.Field("shortHitStopDuration", shortHitStopDuration);
    v.Field("shiftBackSmooth", shiftBackSmooth);
}

Empty& TimeManager::MonoProxy() {
    if (!monoProxy_) {
        auto& object = engine::GameObject::Create(ToString() + "_TimeManagerProxy");
        monoProxy_ = engine::Ref<Empty>(&object.AddComponent<Empty>());
    }
    return *monoProxy_;
}

void TimeManager::_SetTimeScale(float nTimeScale) {
    engine::Time::SetTimeScale(nTimeScale);
    // Scales the recorded step, not the current one, so repeated shifts do not compound: a step of
    // 0.02 at scale 0.2 becomes 0.004.
    engine::Time::SetFixedDeltaTime(defaulFixedDeltaTime_ * nTimeScale);
}

void TimeManager::Run(engine::Routine routine) {
    // Two live routines would both write the time scale each frame, so the old one stops first.
    rutine_.Stop();
    MonoProxy().StartCoroutine(std::move(routine), &rutine_);
}

engine::Routine TimeManager::TimeShiftTo(float targetTime, const CodeAnimatorCurve& curve,
                                         bool resetModifyFlag) {
    inTransition_ = true;
    const float start = engine::Time::timeScale();
    float x = 0;
    co_await engine::NextFrame{};
    for (;;) {
        // Writing the scale here during a pause would undo the pause's zero.
        if (!*inPause_) {
            x += engine::Time::deltaTime() / curve.time;
            _SetTimeScale(engine::Lerp(start, targetTime, curve.curve.Evaluate(x)));
            if (x >= 1) break;
        }
        co_await engine::NextFrame{};
    }
    if (resetModifyFlag) inTransition_ = false;
}

engine::Routine TimeManager::TimeShiftBack(bool resetModifyFlag) {
    inTransition_ = true;
    float velocity = 0;
    for (;;) {
        if (!*inPause_) {
            // The base scale is read anew each frame, so a change to it during the return is
            // followed.
            _SetTimeScale(SmoothDamp(engine::Time::timeScale(), *baseTimeScale_, velocity,
                                     shiftBackSmooth, engine::Time::deltaTime()));
            // Smoothing closes in on the base ever more slowly, so the loop settles for a
            // difference of 0.005.
            if (std::fabs(engine::Time::timeScale() - *baseTimeScale_) <= 0.005f) break;
        }
        co_await engine::NextFrame{};
    }
    engine::Time::SetTimeScale(
        *baseTimeScale_);  // exact; the fixed step stays as the last step set it
    if (resetModifyFlag) inTransition_ = false;
}

engine::Routine TimeManager::StartTemporalShiftRutine(float targetTime, float duration,
                                                      bool useSmooth) {
    co_await TimeShiftTo(targetTime, curveIn, false);
    // Scaled time would stretch the hold: 0.1 seconds at scale 0.2 would last 0.5 real seconds.
    co_await engine::WaitForSecondsRealtime{duration};
    if (useSmooth) {
        co_await TimeShiftBack(false);
    } else {
        co_await TimeShiftTo(1, curveOut, false);
    }
}

void TimeManager::StartTimeShift(float target, float duration, bool useSmooth) {
    Run(StartTemporalShiftRutine(target, duration, useSmooth));
}

void TimeManager::StartTimeShiftBack() {
    if (*inTransition_ && !*canBeOverrided_) engine::Log::Error("Ya hay una transicion activa");
    Run(TimeShiftTo(1, curveOut, false));
}

void TimeManager::_StartTimeShift(float target, float duration, bool overridable, bool useSmooth) {
    // Only _StartTimeShiftBack acts on this flag by refusing; a new shift started here replaces
    // the running one whatever the flag was.
    canBeOverrided_ = overridable;
    Instance().StartTimeShift(target, duration, useSmooth);
}

void TimeManager::_StartDefaultSlowMotion() {
    const TimeManager& self = Instance();
    _StartTimeShift(self.slowMotionAmmount, self.defaultSlowMotionDuration, true, true);
}

void TimeManager::_StartTimeShiftBack() {
    if (!*inTransition_ || *canBeOverrided_) Instance().StartTimeShiftBack();
}

void TimeManager::HitStop(HitLength length) {
    Instance()._HitStop(length);
}

void TimeManager::_HitStop(HitLength length) {
    _StartTimeShift(0.05f, length == HitLength::Long ? longHitStopDuration : shortHitStopDuration,
                    true, false);
}

void TimeManager::SetBaseTimeScale(float value) {
    baseTimeScale_ = value;
    if (!*inTransition_) Instance().StartTimeShiftBack();
}

void TimeManager::_Accelerate_BaseTime(float percentaje) {
    SetBaseTimeScale(*baseTimeScale_ * percentaje);
}

void TimeManager::_Deaccelerate_BaseTime(float percentaje) {
    // The argument is the share taken off: base 0.8 with 0.25 gives 0.6. _Accelerate_BaseTime
    // instead multiplies by its argument, so only values above 1 speed time up.
    SetBaseTimeScale(*baseTimeScale_ - *baseTimeScale_ * percentaje);
}

void TimeManager::_ModifyFlat_BaseTime(float ammount) {
    SetBaseTimeScale(*baseTimeScale_ + ammount);
}

void TimeManager::_ResetAll() {
    Instance()._SetTimeScale(1);
    SetBaseTimeScale(1);
    inTransition_ = false;
}

void TimeManager::Pause() {
    engine::Log::Warning("Pause");
    // A second pause would remember the scale 0, and Resume would then leave the game frozen.
    if (*inPause_) return;
    inPause_ = true;
    beforePauseValue_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
}

void TimeManager::Resume() {
    engine::Log::Warning("Resume");
    if (!*inPause_) return;
    inPause_ = false;
    // A waiting shift needs this too: its progress adds scaled delta time, which stays 0 while the
    // scale is 0.
    engine::Time::SetTimeScale(*beforePauseValue_);
}
