// A shake of rotation about the screen's depth axis (and optionally of scale) along curves,
// once or looping with a wait between shakes; the chests use it to draw the eye.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "game/toolkit/CoreExtentions.h"

namespace UI {

class UI_RotationShake : public engine::Component {
public:
    engine::Event<> OnShakeDone;
    float duration = 1;  // seconds of game time per shake
    bool playOnActivate = false;
    float initialDelay = 1;  // real seconds before the first shake after activation
    bool loop = false;
    bool useRandomRange = false;
    float postShakeWaitTime = 1;                   // seconds between shakes
    engine::Vector2 postShakeWaitTimeRange{1, 2};  // seconds, with useRandomRange
    engine::AnimationCurve rotationCurve;
    float rotationMultiplier = 0;  // degrees
    float rotationOffset = 0;      // degrees
    bool useScale = false;
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float scaleMultiplier = 1;
    float baseScale = 1;

    void Fields(engine::FieldVisitor& v) override;

    // (Re)starts the shake.
    void Shake();
    // The wait after a looping shake: a random point of the range, or the fixed time.
    [[nodiscard]] float PostShakeWait() const;

protected:
    void OnEnable() override;

private:
    engine::Routine ShakeRoutine();
    engine::Routine DelayedShake();
    void Apply(float t);
    RoutineSlot routine_;
};

}  // namespace UI
