/*
 * Turns uniform random numbers into values that follow a density curve. The constructor integrates
 * the curve, and Invert searches that integral for the time at which a given share of the total is
 * reached; the sampling methods feed it a random share.
 */
#include "game/toolkit/AnimationCurveSampler.h"

#include "engine/core/Random.h"

// Relies on densityCurve_ being declared before integratedDensity_: the lambda, MinT and MaxT read
// it during initialization.
AnimationCurveSampler::AnimationCurveSampler(engine::AnimationCurve curve, int integrationSteps)
    : densityCurve_(std::move(curve)),
      integratedDensity_([density = densityCurve_](float t) { return density.Evaluate(t); }, MinT(),
                         MaxT(), integrationSteps) {}

// Expects a density that is never negative, since bisection needs an integral that does not fall.
// A flat density over 0 to 1 turns s = 0.25 into about 0.25.
float AnimationCurveSampler::Invert(float s) const {
    float a = MinT();
    float b = MaxT();
    const float target = integratedDensity_.Total() * s;
    // Bisection; float halving stalls once a and b are neighbours, so stop there too.
    for (int guard = 0; guard < 200; ++guard) {
        const float m = (a + b) / 2;
        // An empty curve has a and b both 0 and returns 0 here on the first pass.
        if (!(b - a > 0.00001f) || m == a || m == b) return m;
        const float c = integratedDensity_.Evaluate(m);
        if (target < c) {
            b = m;
        } else if (c < target) {
            a = m;
        } else {
            return m;
        }
    }
    return (a + b) / 2;
}

float AnimationCurveSampler::Sample() const {
    return Invert(engine::Random::Value());
}

// Borders (2, 6) and an inverted value of 0.25 give 2 + 4 * 0.25 = 3.
float AnimationCurveSampler::SampleBetween(engine::Vector2 borders) const {
    return borders.x + (borders.y - borders.x) * Invert(engine::Random::Value());
}
