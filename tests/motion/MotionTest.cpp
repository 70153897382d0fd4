// Motion effects stepped frame by frame: where each leaves its object, what a pause, a reset or
// a repeated switch does, and that missing cameras, zero directions and flat scales never turn
// into NaN.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/FrameData.h"
#include "engine/render/NormalMatrix.h"
#include "engine/scene/SceneCamera.h"
#include "game/toolkit/motion/AlwaysLookAtCamera.h"
#include "game/toolkit/motion/ConstantColorChange.h"
#include "game/toolkit/motion/ConstantFloating.h"
#include "game/toolkit/motion/ConstantMoving.h"
#include "game/toolkit/motion/ConstantOrbit.h"
#include "game/toolkit/motion/ConstantScaling.h"
#include "game/toolkit/motion/ConstantShaking.h"
#include "game/toolkit/motion/ConstantSquash.h"
#include "game/toolkit/motion/LookAtWithSmooth.h"
#include "game/toolkit/motion/MaterialExtensions.h"

using namespace engine;

namespace {

// All four components count, since one NaN spoils every vector the quaternion rotates.
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

class Motion : public ::testing::Test {
protected:
    // Returns the component on an inactive object, so a test can set its fields before it is first
    // enabled. Nothing runs until the caller activates the object.
    template <class T>
    T& Make(const char* name = "Effect") {
        GameObject& o = GameObject::Create(name);
        o.SetActive(false);
        T& c = o.AddComponent<T>();
        return c;
    }
    // The frame time can be chosen per call, which lets a test show whether an effect depends on
    // it.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine_.Step(dt);
    }
    Engine engine_;
};

// With the default settings each frame adds 10 units: three short frames reach 30, two frames six
// times as long reach 50, and one frame at time scale zero still reaches 60. Scaling the step by
// the frame time would break all three.
TEST_F(Motion, ConstantMovingStepsPerFrameWhateverTheFrameTimeOrPause) {
    ConstantMoving& m = Make<ConstantMoving>();
    m.gameObject().SetActive(true);
    Frames(3, 1.0f / 60.0f);
    EXPECT_NEAR(m.transform().position().x, 30.0f, 1e-4f);
    Frames(2, 1.0f / 10.0f);
    EXPECT_NEAR(m.transform().position().x, 50.0f, 1e-4f);
    Time::SetTimeScale(0);
    Frames(1);
    EXPECT_NEAR(m.transform().position().x, 60.0f, 1e-4f);
    // The movement switches to the y axis, which had not moved before, so one frame gives 10.
    m.vertical = true;
    Frames(1);
    EXPECT_NEAR(m.transform().position().y, 10.0f, 1e-4f);
}

TEST_F(Motion, ColourChangeResetsToTheCurvesStartWhenSwitchedOff) {
    // Built by hand instead of with Make, because the effect needs an Image on the same object,
    // added before it.
    GameObject& o = GameObject::Create("Label");
    o.SetActive(false);
    Image& image = o.AddComponent<Image>();
    ConstantColorChange& c = o.AddComponent<ConstantColorChange>();
    c.startColor = {1, 0, 0, 1};
    c.endColor = {0, 0, 1, 1};
    c.flickerSpeed = 1;
    o.SetActive(true);
    Frames(20);
    EXPECT_GT(image.color.b, 0.0f);
    // The colour is put back inside the call, with no frame in between. The five frames after it
    // show that the disabled effect no longer writes to the image.
    c.Set(false);
    EXPECT_EQ(image.color, Color(1, 0, 0, 1));  // curve(0) is the start colour
    EXPECT_FALSE(c.enabled());
    Frames(5);
    EXPECT_EQ(image.color, Color(1, 0, 0, 1));
    c.Set(true);
    EXPECT_EQ(c.Time(), 0.0f);  // resumes from the start
    // About 1.17 s at speed 1, so a time that did not wrap would be past 1 by now.
    Frames(70);
    EXPECT_LT(c.Time(), 1.0f);  // the time wraps
}

TEST_F(Motion, ShakingSwitchedOnAgainDoesNothingAndOffResets) {
    ConstantShaking& s = Make<ConstantShaking>();
    s.xCurve = AnimationCurve::Linear(0, 0, 1, 1);
    // Only x moves, along a rising ramp, so after half a second the offset is clearly above zero.
    s.speed = {1, 0, 0};
    s.gameObject().SetActive(true);
    Frames(30);
    const Vector3 moving = s.transform().localPosition();
    EXPECT_GT(moving.x, 0.0f);
    s.Set(true);  // already on: no reset, no step
    EXPECT_EQ(s.transform().localPosition(), moving);
    s.Set(false);
    EXPECT_FALSE(s.enabled());
    EXPECT_EQ(s.transform().localPosition().x, 0.0f);  // back to the start pose
    Frames(5);
    EXPECT_EQ(s.transform().localPosition().x, 0.0f);
}

TEST_F(Motion, EndStatesOfScalingFloatingAndSquash) {
    ConstantSquash& squash = Make<ConstantSquash>("Squash");
    squash.squashCurve = AnimationCurve::Linear(0, 0, 1, 1);
    squash.gameObject().SetActive(true);
    Frames(10);
    // Leaves a scale that is flat in z, and the frames after it must not change that. The normal
    // matrix test at the end covers what such a scale does to lighting normals.
    squash.Deactivate();
    EXPECT_EQ(squash.transform().localScale(), Vector3(1, 1, 0));
    Frames(3);
    EXPECT_EQ(squash.transform().localScale(), Vector3(1, 1, 0));

    struct Case {
        WrapMode mode;
        float expected;  // scale at 1.25 s of a 0..1 ramp
    };
    // After 1.25 s the ramp gives 0.25 when looped, 0.75 when mirrored and 1 when clamped. The
    // curve is added to the starting scale of 1, hence 1.25, 1.75 and 2.
    for (const Case c : {Case{WrapMode::Loop, 1.25f}, Case{WrapMode::PingPong, 1.75f},
                         Case{WrapMode::Clamp, 2.0f}}) {
        ConstantScaling& scaling = Make<ConstantScaling>("Scaling");
        scaling.curve = AnimationCurve::Linear(0, 0, 1, 1);
        scaling.wrapMode = c.mode;
        scaling.gameObject().SetActive(true);
        // 75 frames of 1/60 s make 1.25 s. The tolerance of 0.02 is slightly more than the ramp
        // climbs in one frame, 0.0167, so being one frame early or late still passes.
        Frames(75);
        EXPECT_NEAR(scaling.transform().localScale().x, c.expected, 0.02f)
            << static_cast<int>(c.mode);
        Destroy(scaling.gameObject());
    }

    ConstantFloating& floating = Make<ConstantFloating>("Float");
    // Placed before activation, so that 5 is the height it floats around.
    floating.transform().SetLocalPosition({2, 5, 3});
    floating.gameObject().SetActive(true);
    Frames(60);  // one second after its start: sin(pi) = 0, back at its height
    EXPECT_NEAR(floating.transform().localPosition().y, 5.0f, 1e-3f);
    EXPECT_EQ(floating.transform().localPosition().x, 2.0f);
}

// Going to transparent and back must undo every setting, not just the queue. A blended surface
// does not write depth, because it would otherwise hide things behind it that are drawn later.
TEST_F(Motion, MaterialModesRoundTrip) {
    Material m(ShaderKind::Lit);
    MaterialExtensions::ToTransparentMode(m);
    EXPECT_EQ(m.renderQueue, 3000);
    EXPECT_FALSE(m.ZWrite());
    EXPECT_TRUE(m.Blends());
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    MaterialExtensions::ToOpaqueMode(m);
    EXPECT_EQ(m.renderQueue, 2000);
    EXPECT_TRUE(m.ZWrite());
    EXPECT_FALSE(m.Blends());
    EXPECT_EQ(m.GetFloat(kPropMode), 0.0f);
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHATEST_ON"));
}

TEST_F(Motion, MissingCamerasAndZeroDirectionsLeaveRotationsAlone) {
    AlwaysLookAtCamera& billboard = Make<AlwaysLookAtCamera>("Billboard");
    billboard.gameObject().SetActive(true);
    Frames(2);  // no main camera yet
    EXPECT_EQ(billboard.transform().rotation(), IdentityRotation());
    // The camera appears only after the billboard has been running, so a single lookup at its
    // start would not be enough.
    GameObject& cam = GameObject::Create("Camera");
    cam.AddComponent<SceneCamera>();
    cam.transform().SetRotation(EulerDegrees({30, 45, 0}));
    Frames(1);  // found now: faces along the camera's view
    // Both forward vectors point the same way: the billboard copies the view direction and does
    // not aim at the camera's position.
    EXPECT_NEAR(glm::dot(billboard.transform().forward(), cam.transform().forward()), 1.0f, 1e-4f);

    LookAtWithSmooth& look = Make<LookAtWithSmooth>("Eyes");
    look.target = &look.transform();    // itself: no direction to turn to
    look.directionOffset = {0, 0, -1};  // and an offset that cancels the forward
    look.gameObject().SetActive(true);
    Frames(3);
    // Only a finite rotation is required here; which one it is stays open.
    EXPECT_TRUE(Finite(look.transform().rotation()));

    ConstantOrbit& orbit = Make<ConstantOrbit>("Orbit");
    orbit.useRandomOffset = false;
    // Every point of the path falls on the origin, so there is no direction of travel to face.
    orbit.axisMultiplier = {0, 0, 0};  // a zero path
    orbit.gameObject().SetActive(true);
    Frames(3);
    EXPECT_TRUE(Finite(orbit.transform().rotation()));
    EXPECT_EQ(orbit.transform().position(), Vector3(0, 0, 0));
}

// Normals are scaled by the inverse of the object's scale, which does not exist once an axis is
// zero. The table sets down what has to come out in those cases as well.
TEST(NormalMatrix, FlatScalesKeepNormalsAndMirrorsPointOut) {
    struct Case {
        const char* name;
        Vector3 scale;
        Vector3 normal;    // in the model
        Vector3 expected;  // direction in the world
    };
    // For scale (1, 4, 1) the normal (0.7071, 0.7071, 0) becomes (0.7071, 0.1768, 0), which
    // normalizes to (0.9701, 0.2425, 0). Flat in z, the z normal survives and a side normal
    // vanishes. With all axes at zero the normal comes through unchanged.
    const Case cases[] = {
        {"uniform", {2, 2, 2}, {0, 1, 0}, {0, 1, 0}},
        {"non-uniform", {1, 4, 1}, {0.7071f, 0.7071f, 0}, {0.9701f, 0.2425f, 0}},
        {"flat in z", {1, 1, 0}, {0, 0, 1}, {0, 0, 1}},
        {"flat in z, side normal", {1, 1, 0}, {1, 0, 0}, {0, 0, 0}},
        {"mirrored", {-1, 1, 1}, {1, 0, 0}, {-1, 0, 0}},
        {"squashed to a point", {0, 0, 0}, {0, 1, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const glm::mat3 n = NormalMatrix(TrsMatrix({0, 0, 0}, IdentityRotation(), c.scale));
        const Vector3 got = n * c.normal;
        // Must come before the length is used: a NaN length fails the comparison below and would
        // turn into a zero direction, which one case expects.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(std::isfinite(got[i])) << c.name;
        const float len = glm::length(got);
        // Only the direction is compared, so the matrix may change the length. A vanished normal
        // stays zero instead of being divided by zero.
        const Vector3 dir = len > 1e-6f ? got / len : Vector3(0.0f);
        EXPECT_NEAR(dir.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(dir.y, c.expected.y, 1e-3f) << c.name;
        EXPECT_NEAR(dir.z, c.expected.z, 1e-3f) << c.name;
    }
}

}  // namespace
