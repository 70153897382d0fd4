/*
 * Samples the curves once a frame from 0 to 1 and writes the local rotation and, if asked, the
 * scale. The delayed start and the shake share one coroutine slot, and a looping shake ends by
 * calling Shake again, so a new start replaces whatever is pending.
 */
#include "game/ui/layout/UI_RotationShake.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace UI {

void UI_RotationShake::Fields(engine::FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("playOnActivate", playOnActivate);
    v.Field("initialDelay", initialDelay);
    v.Field("loop", loop);
    v.Field("useRandomRange", useRandomRange);
    v.Field("postShakeWaitTime", postShakeWaitTime);
    v.Field("postShakeWaitTimeRange", postShakeWaitTimeRange);
    v.Field("rotationCurve", rotationCurve);
    v.Field("rotationMultiplier", rotationMultiplier);
    v.Field("rotationOffset", rotationOffset);
    v.Field("useScale", useScale);
    v.Field("scaleCurve", scaleCurve);
    v.Field("scaleMultiplier", scaleMultiplier);
    v.Field("baseScale", baseScale);
}

void UI_RotationShake::OnEnable() {
    if (playOnActivate) StartCoroutine(DelayedShake(), &routine_);
}

engine::Routine UI_RotationShake::DelayedShake() {
    co_await engine::WaitForSecondsRealtime{initialDelay};
    Shake();
}

void UI_RotationShake::Shake() {
    CoreExtentions::PlayCoroutine(*this, routine_, [this] { return ShakeRoutine(); });
}

float UI_RotationShake::PostShakeWait() const {
    return useRandomRange ? CoreExtentions::GetRandomBetweenXY(postShakeWaitTimeRange)
                          : postShakeWaitTime;
}

void UI_RotationShake::Apply(float t) {
    transform().SetLocalEulerAngles(
        {0, 0, rotationCurve.Evaluate(t) * rotationMultiplier + rotationOffset});
    if (useScale) {
        // With a base of 1, a curve value of 0.5 and a multiplier of 0.2, the scale is 1.1.
        const float s = baseScale + scaleCurve.Evaluate(t) * scaleMultiplier;
        transform().SetLocalScale({s, s, s});
    }
}

engine::Routine UI_RotationShake::ShakeRoutine() {
    float t = 0;
    while (t < 1) {
        Apply(t);
        co_await engine::NextFrame{};
        // A 0.1 s frame of a 0.5 s shake adds 0.2; a duration of zero or less ends the shake after
        // one frame instead of dividing by it.
        t += duration > 0 ? engine::Time::deltaTime() / duration : 1.0f;
    }
    // The loop exits at or past 1 without applying it, so the end pose is set here.
    Apply(1);
    // Raised before the loop check, so listeners hear the end of each shake in a loop.
    OnShakeDone.Invoke();
    if (!loop) co_return;
    co_await engine::WaitForSeconds{PostShakeWait()};
    Shake();
}

}  // namespace UI
