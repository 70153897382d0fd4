// Cycles a canvas group's opacity between two values along a repeating curve.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/widgets/CanvasGroup.h"

class ConstantFlickering : public engine::Component {
public:
    float flickerSpeed = 0.5f;                     // cycles per second
    engine::Ref<engine::CanvasGroup> canvasGroup;  // found on the object when not set
    engine::AnimationCurve alphaCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float startAlpha = 0;
    float endAlpha = 1;
    bool resetOnDisable = true;

    void Set(bool value);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();
    float time_ = 0;
};
