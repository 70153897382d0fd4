// The curve tools: the animator curve, the running integral table and the density sampler.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/AnimationCurve.h"
#include "game/toolkit/AnimationCurveSampler.h"
#include "game/toolkit/CodeAnimatorCurve.h"
#include "game/toolkit/IntegrateFunc.h"

namespace {

TEST(CurveTools, DefaultAnimatorCurveIsAQuarterSecondStraightLine) {
    CodeAnimatorCurve curve;
    EXPECT_FLOAT_EQ(curve.Time(), 0.25f);
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f})
        EXPECT_NEAR(curve.Curve().Evaluate(t), t, 1e-6f);
    EXPECT_FLOAT_EQ(curve.Curve().Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Curve().Evaluate(3), 1);

    // Flat tangents give the smooth-step shape between two keys.
    engine::AnimationCurve ease = engine::AnimationCurve::EaseInOut(0, 0, 2, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(1), 0.5f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.15625f, 1e-6f);
    EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(0.3f), 0);
}

TEST(CurveTools, IntegralTableOfAConstantAndHowItIsReadBetweenEntries) {
    IntegrateFunc one([](float) { return 1.0f; }, 0, 1, 100);
    EXPECT_NEAR(one.Total(), 1, 1e-5f);
    ASSERT_EQ(one.Values().size(), 101u);
    for (int k : {0, 1, 37, 100}) EXPECT_NEAR(one.Values()[k], k / 100.0f, 1e-5f) << k;

    // Two steps over [0, 2] of f(x) = x: entries 0, 0.5, 2. Reads scale by the entry count (3),
    // holding an entry for the first half of a step, then moving towards the next.
    IntegrateFunc line([](float x) { return x; }, 0, 2, 2);
    EXPECT_EQ(line.Values(), (std::vector<float>{0, 0.5f, 2}));
    struct Case {
        float x, value;
    } cases[] = {{-1, 0}, {0, 0}, {0.3f, 0}, {0.5f, 0.375f}, {1, 1.25f}, {1.6f, 2}, {2, 2}, {5, 2}};
    for (const Case& c : cases) EXPECT_NEAR(line.Evaluate(c.x), c.value, 1e-5f) << c.x;
}

TEST(CurveTools, SamplerFollowsTheDensity) {
    engine::Random::Seed(7);
    AnimationCurveSampler flat(engine::AnimationCurve::Constant(0, 1, 1), 100);
    EXPECT_FLOAT_EQ(flat.MinT(), 0);
    EXPECT_FLOAT_EQ(flat.MaxT(), 1);
    std::vector<int> buckets(4, 0);
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        const float v = flat.SampleBetween({0.2f, 5.0f});
        ASSERT_GE(v, 0.2f);
        ASSERT_LE(v, 5.0f);
        ++buckets[std::min(3, static_cast<int>((v - 0.2f) / 1.2f))];
    }
    for (int count : buckets) EXPECT_NEAR(count, n / 4, n / 20) << "spread evenly";
    for (int i = 0; i < 20; ++i) EXPECT_FLOAT_EQ(flat.SampleBetween({2, 2}), 2);

    // A density rising from 0 to 2 over [0, 1]: the median is 1/sqrt(2).
    AnimationCurveSampler rising(engine::AnimationCurve::Linear(0, 0, 1, 2), 100);
    EXPECT_NEAR(rising.TransformUnit(0.5f), 0.7071f, 0.02f);
    EXPECT_NEAR(rising.TransformUnit(0), 0, 0.01f);
    EXPECT_NEAR(rising.TransformUnit(1), 1, 0.01f);

    // Far from 0 the bisection cannot reach its tolerance in floats; it still ends.
    AnimationCurveSampler far(engine::AnimationCurve::Constant(100000, 100001, 1), 10);
    const float v = far.Sample();
    EXPECT_GE(v, 100000);
    EXPECT_LE(v, 100001);
}

}  // namespace
