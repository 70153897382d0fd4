// The level's camera controller over a small rig built in code: view switches, the win
// transition through the intermediate camera, shakes, and the framed group.
#include <gtest/gtest.h>

#include "engine/camera/CameraTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneCamera.h"
#include "game/gameplay/camera/CameraController.h"
#include "game/gameplay/camera/CameraTarget.h"
#include "tests/support/ErrorCapture.h"

using namespace engine;

namespace {

// Drives a camera controller through its static view calls and checks which virtual cameras are
// enabled, where they stand and what the brain shows. The fixture builds a brain, a target group
// and three cameras, then hands them to the controller before switching it on. View switches show
// at once in the list of enabled cameras, while blends, shakes and camera movement need frames,
// which the tests step at 1/60 s. Frame counts below are therefore durations: 30 frames make the
// 0.5 s blend.
constexpr float kDt = 1.0f / 60.0f;

class CameraControllerTest : public ::testing::Test {
protected:
    testsupport::QuietConsole quiet_;
    // The body runs after all members are initialised, so engine_ already exists when the first
    // GameObject is created, although it is declared further down.
    CameraControllerTest() {
        RegisterCameraTypes();  // the intermediate camera is a duplicate of the gameplay one
        GameObject& cam = GameObject::Create("Main Camera");
        cam.AddComponent<SceneCamera>();
        brain = &cam.AddComponent<CameraBrain>();
        brain->blendDuration = 0.5f;
        GameObject& g = GameObject::Create("TargetGroup");
        group = &g.AddComponent<CameraTargetGroup>();
        GameObject& rig = GameObject::Create("Cameras");
        menu = &MakeCamera(rig, "MenuCamera", {0, 5, -20});
        gameplay = &MakeCamera(rig, "GameplayCamera", {0, 18, -14});
        gameplay->follow = &g.transform();
        gameplay->lookAt = &g.transform();
        // The offset equals the camera's starting position, so with the group at the origin the
        // camera is already where following puts it.
        gameplay->followOffset = {0, 18, -14};
        win = &MakeCamera(rig, "WinCamera", {0, 3, -6});
        win->followOffset = {0, 2, -5};

        GameObject& host = GameObject::Create("CameraController");
        // Kept off until the references below are set, because the controller makes its
        // intermediate camera from the gameplay one when it becomes active.
        host.SetActive(false);
        controller = &host.AddComponent<CameraController>();
        controller->brain = brain;
        controller->menuCamera = menu;
        controller->gameplayCamera = gameplay;
        controller->winCamera = win;
        controller->targetGroup = group;
        host.SetActive(true);
    }

    // Zero damping makes a camera take its follow position without lag, which lets the tests
    // compare positions exactly or within 1e-3.
    static VirtualCamera& MakeCamera(GameObject& parent, const char* name, Vector3 at) {
        GameObject& o = GameObject::Create(name, parent.transform());
        o.transform().SetPosition(at);
        VirtualCamera& v = o.AddComponent<VirtualCamera>();
        v.followDamping = 0;
        v.lookAtDamping = 0;
        return v;
    }
    std::vector<std::string> ActiveCameras() const {
        std::vector<std::string> out;
        for (VirtualCamera* c : VirtualCamera::Enabled()) out.push_back(c->gameObject().GetName());
        return out;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kDt);
    }

    Engine engine_;
    LogCapture log;
    CameraBrain* brain = nullptr;
    CameraTargetGroup* group = nullptr;
    VirtualCamera *menu = nullptr, *gameplay = nullptr, *win = nullptr;
    CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, OneCameraIsActiveAtATimeFromMenuToGameplay) {
    EXPECT_TRUE(ActiveCameras().empty());  // every camera starts off
    // The intermediate camera is there before any view is chosen. It shares the gameplay camera's
    // parent and looks at the group.
    VirtualCamera* between = controller->TransitionCamera();
    ASSERT_NE(between, nullptr);
    EXPECT_EQ(between->gameObject().GetName(), "GameplayToWinCamera");
    EXPECT_EQ(between->transform().parent(), gameplay->transform().parent());
    EXPECT_EQ(between->lookAt.Get(), &group->transform());

    CameraController::Menu();
    EXPECT_EQ(ActiveCameras(), std::vector<std::string>{"MenuCamera"});
    CameraController::Gameplay();
    EXPECT_EQ(ActiveCameras(), std::vector<std::string>{"GameplayCamera"});
    // The list of enabled cameras changes within the call, but the brain takes up the new camera
    // when a frame is stepped.
    Frames(1);
    EXPECT_TRUE(brain->IsLive(*gameplay));
}

TEST_F(CameraControllerTest, WithoutTheTransitionTheWinCameraTakesOverAtOnce) {
    controller->useGpToWinCameraTransition = false;
    CameraController::Gameplay();
    GameObject& winner = GameObject::Create("Character3");
    // No frame is stepped after this call, so the switch and both targets must be set by the call
    // itself.
    CameraController::Win(&winner.transform());
    EXPECT_TRUE(log.Contains("WinCamera:Character3"));
    EXPECT_EQ(ActiveCameras(), std::vector<std::string>{"WinCamera"});
    EXPECT_EQ(win->follow.Get(), &winner.transform());
    EXPECT_EQ(win->lookAt.Get(), &winner.transform());
}

TEST_F(CameraControllerTest, TheWinGoesThroughAFrozenIntermediateCamera) {
    GameObject& player = GameObject::Create("Player");
    CameraTarget& target = player.AddComponent<CameraTarget>();
    target.Activate();
    CameraController::Gameplay();
    // 40 frames are 0.67 s, longer than a blend, so the gameplay camera has settled before its
    // position is noted.
    Frames(40);
    const Vector3 gameplayAt = gameplay->transform().position();

    CameraController::Win(&player.transform());
    VirtualCamera* between = controller->TransitionCamera();
    EXPECT_EQ(ActiveCameras(), std::vector<std::string>{"GameplayToWinCamera"});
    EXPECT_EQ(between->transform().position(), gameplayAt);
    // With nothing to follow, the camera keeps the position it copied; this is what freezes it.
    EXPECT_EQ(between->follow.Get(), nullptr);
    // The players move on; the intermediate view stays put while the blend into it runs.
    player.transform().SetPosition({5, 0, 5});
    // 10 frames are 0.17 s, still inside the 0.5 s blend; the 40 that follow bring it to 0.83 s.
    Frames(10);
    EXPECT_EQ(between->transform().position(), gameplayAt);
    EXPECT_TRUE(controller->IsWinTransitionRunning());
    Frames(40);  // the blend (0.5 s) has ended: on to the win camera
    EXPECT_FALSE(controller->IsWinTransitionRunning());
    EXPECT_EQ(ActiveCameras(), std::vector<std::string>{"WinCamera"});
    Frames(60);
    EXPECT_TRUE(brain->IsLive(*win));
    // The player's new place plus the offset: (5, 0, 5) + (0, 2, -5) = (5, 2, 0).
    EXPECT_NEAR(glm::length(win->transform().position() - (Vector3(5, 0, 5) + win->followOffset)),
                0.0f, 1e-3f);
}

TEST_F(CameraControllerTest, ShakesLastTheirDurationAndAlwaysEndStill) {
    CameraController::Gameplay();
    struct Case {
        float duration;
        int framesStillShaking;
    };
    // 0.5 s is 30 frames: at 28 the shake still runs, and 4 more make 32, past its end. Zero and
    // negative durations must not leave the gains set for good.
    for (const Case c : {Case{0.5f, 28}, Case{0.0f, 0}, Case{-1.0f, 0}}) {
        controller->ShakeScreen(gameplay, c.duration, 2.0f, 3.0f);
        Frames(c.framesStillShaking);
        if (c.framesStillShaking > 0) {
            EXPECT_EQ(gameplay->Noise().amplitudeGain, 2.0f) << c.duration;
        }
        Frames(4);
        EXPECT_EQ(gameplay->Noise().amplitudeGain, 0.0f) << c.duration;
        EXPECT_EQ(gameplay->Noise().frequencyGain, 0.0f) << c.duration;
    }
    // Overlapping shakes share the channel: the first to end stills the second.
    controller->ShakeScreen(nullptr, 1.0f, 1.0f, 1.0f);  // null: the gameplay camera
    Frames(6);
    // This shake lasts 12 frames and replaces the gains at once, 3 and not 1 + 3. The 16 frames
    // below outlast it, while the first shake, at frame 22 of 60, would still be running.
    controller->ShakeScreen(gameplay, 0.2f, 3.0f, 2.0f);
    EXPECT_EQ(gameplay->Noise().amplitudeGain, 3.0f);
    Frames(16);
    EXPECT_EQ(gameplay->Noise().amplitudeGain, 0.0f);
}

TEST_F(CameraControllerTest, TargetsJoinAndLeaveTheGroupAndTeardownIsQuiet) {
    GameObject& a = GameObject::Create("Enemy");
    // Off while the component is added, so addOnEnable is already true at the first enable.
    a.SetActive(false);
    CameraTarget& t = a.AddComponent<CameraTarget>();
    t.addOnEnable = true;
    a.SetActive(true);
    ASSERT_EQ(group->members.size(), 1u);
    t.UpdateTarget(3.0f, 0.5f);
    // Still one member: the update changes the existing entry and adds no second one.
    ASSERT_EQ(group->members.size(), 1u);
    EXPECT_EQ(group->members[0].radius, 3.0f);
    EXPECT_EQ(group->members[0].weight, 0.5f);
    a.SetActive(false);
    EXPECT_TRUE(group->members.empty());
    a.SetActive(true);
    CameraController::ClearTargets();
    EXPECT_TRUE(group->members.empty());

    // With the controller gone, removing and clearing do nothing.
    DestroyImmediate(controller->gameObject());
    EXPECT_EQ(CameraController::Instance(), nullptr);
    a.SetActive(false);
    CameraController::ClearTargets();
    CameraController::Gameplay();
}

}  // namespace
