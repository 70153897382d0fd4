/*
 * Checks the math helpers for noise, colour gradients, wrapped curve time and rotations by calling
 * them directly with fixed inputs, without an engine or a fixture. The tests share no state and
 * can run in any order. Several walk a table of cases and compare within a small tolerance, while
 * exact comparison is kept for results that must be one definite value. Beside ordinary input they
 * feed in zero lengths, empty ranges, NaN and infinity, for which the helpers must return a
 * defined fallback.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/CurveWrap.h"
#include "engine/math/Gradient.h"
#include "engine/math/Perlin.h"
#include "engine/math/Rotation.h"

using namespace engine;

namespace {

// False as soon as one component is NaN or infinite.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

TEST(Perlin, StaysInRangeIsSmoothAndHalfOnLatticePoints) {
    // Each bound starts at the opposite end of the range, so samples inside the range pull both
    // inwards.
    float lo = 1, hi = 0;
    float previous = Perlin(0.0f, 0.3f);
    float maxStep = 0;
    for (int i = 1; i < 20000; ++i) {
        // Runs from -49.99 to 149.99, so negative coordinates and the crossing of zero are covered
        // too.
        const float x = static_cast<float>(i) * 0.01f - 50.0f;
        const float n = Perlin(x, 0.3f);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
        // The first pass is skipped because previous then holds the sample at x = 0, which is no
        // neighbour of -49.99.
        if (i > 1) maxStep = std::max(maxStep, std::abs(n - previous));
        previous = n;
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, 0.3f);  // it does move: not a constant
    EXPECT_GT(hi, 0.7f);
    EXPECT_LT(maxStep, 0.05f);  // steps of 0.01 never jump
    // Gradient noise is zero where both coordinates are whole numbers, and that zero lies in the
    // middle of the 0 to 1 range.
    for (int x = -3; x <= 3; ++x) EXPECT_FLOAT_EQ(Perlin(static_cast<float>(x), 7.0f), 0.5f);
    EXPECT_EQ(Perlin(1.37f, 2.9f), Perlin(1.37f, 2.9f));
    EXPECT_EQ(Perlin(NAN, 1.0f), 0.5f);
}

TEST(Gradient, BlendsKeysAndHoldsEnds) {
    // Colour and alpha have separate keys and are blended separately. At 0.25 the colour is a
    // quarter of the way from red to blue, giving (0.75, 0, 0.25), while alpha is halfway to its
    // key at 0.5, giving 0.5.
    const Gradient g({{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 1}}}, {{0.0f, 0.0f}, {0.5f, 1.0f}});
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 0}},      {0.0f, {1, 0, 0, 0}}, {0.25f, {0.75f, 0, 0.25f, 0.5f}},
        {0.5f, {0.5f, 0, 0.5f, 1}}, {2.0f, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.t;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.t;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.t;
    }
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
    Gradient fixed = g;
    fixed.mode = GradientMode::Fixed;
    // Blending would give a red of 0.75 here.
    EXPECT_EQ(fixed.Evaluate(0.25f).r, 0.0f);  // takes the next key's colour
}

TEST(CurveWrap, MapsTimeIntoTheKeyRange) {
    struct Case {
        WrapMode mode;
        float t;
        float expected;
    };
    // The range is 0 to 2. Loop adds or removes whole spans, so -0.5 becomes 1.5, and 4.0 lands on
    // the start, not the end. PingPong repeats every 4: 2.5 is 0.5 past the end and comes back to
    // 1.5, and -0.5 is mirrored to 0.5.
    const Case cases[] = {
        {WrapMode::Clamp, -1.0f, 0.0f},   {WrapMode::Clamp, 3.5f, 2.0f},
        {WrapMode::Loop, 2.5f, 0.5f},     {WrapMode::Loop, -0.5f, 1.5f},
        {WrapMode::Loop, 4.0f, 0.0f},     {WrapMode::PingPong, 2.5f, 1.5f},
        {WrapMode::PingPong, 4.5f, 0.5f}, {WrapMode::PingPong, -0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(WrapTime(c.t, 0.0f, 2.0f, c.mode), c.expected, 1e-5f)
            << static_cast<int>(c.mode) << " t=" << c.t;
    }
    EXPECT_EQ(WrapTime(5.0f, 1.0f, 1.0f, WrapMode::Loop), 1.0f);  // an empty span
    // Infinity has no remainder within a span, so the start of the range is returned.
    EXPECT_EQ(WrapTime(INFINITY, 0.0f, 1.0f, WrapMode::Loop), 0.0f);

    // On this ramp the value equals the time, so each result below shows directly where 1.25 was
    // wrapped to.
    const AnimationCurve ramp = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_NEAR(EvaluateWrapped(ramp, 1.25f, WrapMode::Loop), 0.25f, 1e-5f);
    EXPECT_NEAR(EvaluateWrapped(ramp, 1.25f, WrapMode::PingPong), 0.75f, 1e-5f);
    EXPECT_NEAR(EvaluateWrapped(ramp, 1.25f, WrapMode::Clamp), 1.0f, 1e-5f);
}

TEST(LookRotation, TurnsForwardOntoTheDirectionAndRefusesZero) {
    // The lengths differ on purpose, as only the direction counts. The last two run along the up
    // axis, where forward and up no longer define a right axis by themselves.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -3}, {0.3f, 0.2f, 1}, {0, 1, 0}, {0, -5, 0}};
    for (const Vector3& d : directions) {
        const auto q = TryLookRotation(d);
        ASSERT_TRUE(q.has_value());
        const Vector3 f = *q * Vector3(0, 0, 1);
        EXPECT_NEAR(glm::dot(f, glm::normalize(d)), 1.0f, 1e-4f);
        const Vector3 up = *q * Vector3(0, 1, 0);
        EXPECT_TRUE(Finite(up));
    }
    // A zero or NaN direction yields an empty optional, so callers must check before
    // dereferencing.
    EXPECT_FALSE(TryLookRotation({0, 0, 0}).has_value());
    EXPECT_FALSE(TryLookRotation({NAN, 0, 1}).has_value());
    const Quaternion fallback = EulerDegrees({0, 90, 0});
    EXPECT_EQ(LookRotation({0, 0, 0}, {0, 1, 0}, fallback), fallback);
    // Y up keeps the right axis horizontal.
    const Vector3 right = LookRotation({1, 0, 1}) * Vector3(1, 0, 0);
    EXPECT_NEAR(right.y, 0.0f, 1e-5f);
}

TEST(RotateTowards, TurnsByAtMostTheAngleWithoutNaN) {
    struct Case {
        const char* name;
        Vector3 from, to;
        float maxRadians, maxMagnitude;
        Vector3 expected;
    };
    // A quarter turn in radians. Half of it is 45 degrees, which takes +Z towards +X as far as
    // (0.7071, 0, 0.7071).
    const float q = 0.5f * 3.14159265f;
    // Angle and length are limited separately. From length 1 towards 3 with a limit of 0.5 the
    // result has length 1.5; from zero towards length 2 with a limit of 1 it has length 1, and the
    // angle limit does not hold it back.
    const Case cases[] = {
        {"within reach", {0, 0, 1}, {1, 0, 0}, 2.0f, 0.0f, {1, 0, 0}},
        {"quarter of the way", {0, 0, 1}, {1, 0, 0}, q * 0.5f, 0.0f, {0.70710f, 0, 0.70710f}},
        {"length moves by at most the delta", {0, 0, 1}, {0, 0, 3}, 1.0f, 0.5f, {0, 0, 1.5f}},
        {"zero current takes the target's direction", {0, 0, 0}, {0, 0, 2}, 0.1f, 1.0f, {0, 0, 1}},
        {"zero target shrinks along current", {0, 0, 2}, {0, 0, 0}, 0.1f, 0.5f, {0, 0, 1.5f}},
        {"both zero", {0, 0, 0}, {0, 0, 0}, 1.0f, 1.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 got = RotateTowards(c.from, c.to, c.maxRadians, c.maxMagnitude);
        EXPECT_TRUE(Finite(got)) << c.name;
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(got.z, c.expected.z, 1e-4f) << c.name;
    }
    // Opposite vectors turn about some perpendicular axis by exactly the step.
    const Vector3 half = RotateTowards({0, 0, 1}, {0, 0, -1}, q, 0.0f);
    // The axis is left open, so x and y are not pinned; only the quarter turn (z = 0) and the
    // unchanged length are.
    EXPECT_NEAR(half.z, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-4f);

    const Quaternion a = IdentityRotation();
    const Quaternion b = EulerDegrees({0, 90, 0});
    EXPECT_NEAR(AngleBetween(RotateTowards(a, b, q * 0.5f), a), q * 0.5f, 1e-4f);
    // Ten radians is far more than the 90 degrees between the two, and the turn must stop at the
    // target.
    EXPECT_NEAR(AngleBetween(RotateTowards(a, b, 10.0f), b), 0.0f, 1e-3f);
}

TEST(SlerpClamped, NeverPassesTheEnds) {
    const Quaternion a = IdentityRotation();
    const Quaternion b = EulerDegrees({0, 120, 0});
    EXPECT_NEAR(AngleBetween(SlerpClamped(a, b, 7.5f), b), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleBetween(SlerpClamped(a, b, -2.0f), a), 0.0f, 1e-3f);
    // NaN compares false with both limits, so clamping needs a definite answer for it: the far
    // end.
    EXPECT_NEAR(AngleBetween(SlerpClamped(a, b, NAN), b), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleBetween(SlerpClamped(a, b, 0.5f), a), 60.0f * kDeg2Rad, 1e-3f);
}
