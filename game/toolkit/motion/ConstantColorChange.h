// Cycles an interface image's colour between two colours along a repeating curve.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/widgets/Image.h"

class ConstantColorChange : public engine::Component {
public:
    float flickerSpeed = 0.5f;         // cycles per second
    engine::Ref<engine::Image> image;  // found on the object when not set
    engine::Color endColor = engine::Color::White();
    engine::Color startColor = engine::Color::White();
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool resetOnDisable = true;

    // Enables or disables the effect; disabling with resetOnDisable shows the colour at curve(0).
    void Set(bool value);
    [[nodiscard]] float Time() const { return time_; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();
    float time_ = 0;
};
