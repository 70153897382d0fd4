// Virtual cameras stepped frame by frame through the brain on a scene camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/scene/SceneCamera.h"
#include "engine/widgets/Canvas.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The scene camera carries the brain, and the tests add virtual cameras and step whole frames.
// View is what the scene camera shows, which can differ from a virtual camera's own position
// during a blend or under noise.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        GameObject& cam = GameObject::Create("Main Camera");
        cam.AddComponent<SceneCamera>();
        brain = &cam.AddComponent<CameraBrain>();
        // One second on a straight curve makes a blend's progress proportional to its frames, 1/60
        // each, so the blend test can work out exact positions.
        brain->blendDuration = 1.0f;
        brain->blendCurve = AnimationCurve::Linear(0, 0, 1, 1);
    }
    VirtualCamera& MakeCamera(const char* name, Vector3 at, int priority = 10) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        VirtualCamera& v = o.AddComponent<VirtualCamera>();
        v.priority = priority;
        // Zero damping puts a camera on its target within one frame; tests that want a lag set it
        // themselves.
        v.followDamping = 0;
        v.lookAtDamping = 0;
        return v;
    }
    Vector3 View() const { return brain->transform().position(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kDt);
    }

    Engine engine_;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraTest, TheLiveCameraIsTheHighestPriorityThenTheLatestEnabled) {
    VirtualCamera& a = MakeCamera("A", {0, 0, 0}, 10);
    VirtualCamera& b = MakeCamera("B", {5, 0, 0}, 10);
    VirtualCamera& low = MakeCamera("Low", {9, 0, 0}, 1);
    // A and B tie at priority 10, so B wins as the one enabled later.
    EXPECT_EQ(VirtualCamera::Live(), &b);
    a.gameObject().SetActive(false);
    // Switching A off and on makes it the latest enabled, which turns the tie round.
    a.gameObject().SetActive(true);
    EXPECT_EQ(VirtualCamera::Live(), &a);
    a.gameObject().SetActive(false);
    // B goes by disabling the component and A by deactivating its object. Both ways take a camera
    // out of the choice, leaving the one with priority 1.
    b.SetEnabled(false);
    EXPECT_EQ(VirtualCamera::Live(), &low);
    low.gameObject().SetActive(false);
    EXPECT_EQ(VirtualCamera::Live(), nullptr);
    Frames(1);  // no live camera: the view stays
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
}

TEST_F(CameraTest, FollowsAtItsOffsetAndLooksAtItsTarget) {
    GameObject& player = GameObject::Create("Player");
    VirtualCamera& cam = MakeCamera("Gameplay", {0, 0, 0});
    cam.follow = &player.transform();
    cam.lookAt = &player.transform();
    cam.followOffset = {0, 10, -10};
    Frames(1);
    EXPECT_EQ(View(), Vector3(0, 10, -10));
    const Vector3 f = brain->transform().forward();
    // From (0, 10, -10) the origin lies in direction (0, -10, 10). Divided by its length of
    // 14.142, that gives -0.7071 and 0.7071.
    EXPECT_NEAR(f.y, -0.7071f, 1e-3f);
    EXPECT_NEAR(f.z, 0.7071f, 1e-3f);

    // With damping the camera closes the gap over time, never overshooting.
    cam.followDamping = 0.3f;
    player.transform().SetPosition({6, 0, 0});
    Frames(1);
    EXPECT_GT(cam.transform().position().x, 0.0f);
    EXPECT_LT(cam.transform().position().x, 6.0f);
    // 180 frames are three seconds, ten times the damping of 0.3, so the remaining gap is within
    // the tolerance.
    Frames(180);
    EXPECT_NEAR(cam.transform().position().x, 6.0f, 1e-2f);

    // A look-at target on the camera itself gives no direction: the rotation stays, no NaN.
    const Quaternion before = cam.transform().rotation();
    // Without a follow target the camera stays put, so only the look-at step could change its
    // rotation.
    cam.follow = nullptr;
    cam.lookAt = &cam.transform();
    Frames(1);
    EXPECT_EQ(cam.transform().rotation(), before);
}

TEST_F(CameraTest, AGroupPushesTheCameraBackUntilItsMembersFit) {
    GameObject& groupObject = GameObject::Create("Group");
    CameraTargetGroup& group = groupObject.AddComponent<CameraTargetGroup>();
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    group.AddMember(a.transform(), 1, 1);
    group.AddMember(b.transform(), 3, 1);
    // The second call replaces b's weight of 3 with 1, which the centre checked further down
    // depends on.
    group.AddMember(b.transform(), 1, 1);  // again: updates, does not add
    EXPECT_EQ(group.members.size(), 2u);
    VirtualCamera& cam = MakeCamera("Gameplay", {0, 0, 0});
    cam.follow = &groupObject.transform();
    cam.lookAt = &groupObject.transform();
    cam.followOffset = {0, 3, -4};  // 5 units away

    a.transform().SetPosition({-1, 0, 0});
    b.transform().SetPosition({1, 0, 0});
    Frames(1);
    const float near = glm::length(cam.transform().position() - groupObject.transform().position());
    b.transform().SetPosition({21, 0, 0});
    Frames(1);
    // With equal weights the centre is (-1 + 21) / 2 = 10. Had b kept its weight of 3, it would be
    // (-1 + 63) / 4 = 15.5.
    EXPECT_NEAR(groupObject.transform().position().x, 10.0f, 1e-4f);  // the weighted centre
    const float far = glm::length(cam.transform().position() - groupObject.transform().position());
    // The members are now 22 units apart instead of 2, so the offset's own length of 5 no longer
    // decides the distance; maxFramingDistance still caps it.
    EXPECT_GT(far, near * 2);
    EXPECT_LE(far, cam.maxFramingDistance + 1e-3f);

    // Members that are gone drop out; an empty group stays where it was.
    Destroy(b);
    // Destroy takes effect at the end of a frame, so the group needs a second one to settle on a
    // alone, at x = -1.
    Frames(2);  // gone at the end of the first frame
    EXPECT_NEAR(groupObject.transform().position().x, -1.0f, 1e-4f);
    group.Clear();
    EXPECT_TRUE(group.IsEmpty());
    Frames(1);
    EXPECT_NEAR(groupObject.transform().position().x, -1.0f, 1e-4f);
}

TEST_F(CameraTest, AGroupFitsTheNarrowerAngleOfTheScreen) {
    // Two members side by side, seen from straight behind: on a portrait screen the
    // horizontal angle is the narrow one and decides how far back the camera goes.
    GameObject& groupObject = GameObject::Create("Group");
    CameraTargetGroup& group = groupObject.AddComponent<CameraTargetGroup>();
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    a.transform().SetPosition({-6, 0, 0});
    b.transform().SetPosition({6, 0, 0});
    group.AddMember(a.transform(), 1, 1);
    group.AddMember(b.transform(), 1, 1);
    VirtualCamera& cam = MakeCamera("Gameplay", {0, 0, 0});
    cam.follow = &groupObject.transform();
    cam.lookAt = &groupObject.transform();
    cam.followOffset = {0, 0, -2};
    cam.fieldOfView = 50;

    struct Case {
        Vector2 screen;
    };
    const Vector2 before = Canvas::ScreenSize();
    const Case cases[] = {{{1920, 1080}}, {{1080, 1920}}, {{1000, 1000}}};
    for (const Case& c : cases) {
        Canvas::SetScreenSize(c.screen);
        Frames(1);
        const Vector3 eye = cam.transform().position();
        // Both members inside the left and right edges and the top and bottom ones.
        const float halfV = 0.5f * cam.fieldOfView * kDeg2Rad;
        const float halfH = std::atan(std::tan(halfV) * c.screen.x / c.screen.y);
        for (const Transform* member : {&a.transform(), &b.transform()}) {
            const Vector3 d = member->position() - eye;
            const float across = std::atan2(std::abs(d.x), d.z);
            EXPECT_LT(across, halfH) << c.screen.x << "x" << c.screen.y;
            EXPECT_LT(across, halfV) << c.screen.x << "x" << c.screen.y;
        }
    }
    Canvas::SetScreenSize(before);
}

TEST_F(CameraTest, TheBrainCutsToTheFirstCameraAndBlendsBetweenTheNext) {
    VirtualCamera& a = MakeCamera("A", {0, 0, 0});
    Frames(1);
    EXPECT_EQ(View(), Vector3(0, 0, 0));
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(brain->IsLive(a));

    VirtualCamera& b = MakeCamera("B", {10, 0, 0});
    Frames(1);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
    a.gameObject().SetActive(false);  // the old camera freezes; the blend goes on from it
    Frames(29);
    // This is the 30th frame of the blend, but the first one counted as progress 0, so the view is
    // 29/60 of the way to x = 10, about 4.83. One frame is worth 0.17, more than the tolerance, so
    // a blend that is one frame off fails.
    EXPECT_NEAR(View().x, 29.0f / 60.0f * 10.0f, 0.05f);
    // A switch in the middle starts from the view of that moment.
    const Vector3 mid = View();
    // C shares the x of the current view, so x must hold still during the new blend. A blend
    // starting from A or B instead would make it jump.
    VirtualCamera& c = MakeCamera("C", {mid.x, 20, 0});
    Frames(1);
    EXPECT_NEAR(View().x, mid.x, 1e-3f);
    EXPECT_NEAR(View().y, 0.0f, 0.01f);
    // A blend lasts 60 frames, so 65 more carry it past its end.
    Frames(65);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(View(), Vector3(mid.x, 20, 0));
    EXPECT_TRUE(brain->IsLive(c));
}

TEST_F(CameraTest, NoiseShakesTheViewOnlyWhileItsGainsAreOn) {
    VirtualCamera& cam = MakeCamera("Gameplay", {0, 5, 0});
    Frames(2);
    EXPECT_EQ(View(), Vector3(0, 5, 0));
    cam.Noise().amplitudeGain = 2;
    cam.Noise().frequencyGain = 3;
    float moved = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Keeps the largest distance seen, because the noise may pass close to zero on any single
        // frame.
        moved = std::max(moved, glm::length(View() - Vector3(0, 5, 0)));
        EXPECT_EQ(cam.transform().position(), Vector3(0, 5, 0));  // the camera itself stays
    }
    EXPECT_GT(moved, 0.01f);
    // The frequency gain stays at 3, so zero amplitude alone has to bring the view back exactly.
    cam.Noise().amplitudeGain = 0;
    Frames(1);
    EXPECT_EQ(View(), Vector3(0, 5, 0));
}

}  // namespace
