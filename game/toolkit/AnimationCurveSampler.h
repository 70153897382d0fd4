// Draws random values whose distribution follows an authored density curve (inverse transform
// sampling over the curve's integral). SampleBetween reads the inverted value as a fraction, so
// its density curve is expected to span the times 0 to 1.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "game/toolkit/IntegrateFunc.h"

class AnimationCurveSampler {
public:
    // The enemy movement uses 100 integration steps.
    AnimationCurveSampler(engine::AnimationCurve curve, int integrationSteps);

    // A time between MinT and MaxT, distributed along the density.
    [[nodiscard]] float Sample() const;
    // borders.x + (borders.y - borders.x) * a sample.
    [[nodiscard]] float SampleBetween(engine::Vector2 borders) const;
    // The time at which the integral reaches `unitValue` (0..1) of its total.
    [[nodiscard]] float TransformUnit(float unitValue) const { return Invert(unitValue); }
    [[nodiscard]] float MinT() const {
        return densityCurve_.keys.empty() ? 0 : densityCurve_.keys.front().time;
    }
    [[nodiscard]] float MaxT() const {
        return densityCurve_.keys.empty() ? 0 : densityCurve_.keys.back().time;
    }

private:
    [[nodiscard]] float Invert(float s) const;

    engine::AnimationCurve densityCurve_;
    IntegrateFunc integratedDensity_;
};
