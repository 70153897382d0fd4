// The floating joystick driven by the finger: directions on the ground plane, the knob's force
// read one frame late, the base following a long drag, the release, the invisible preference,
// the reset on a decided level and the content check of the knob range.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/content/ContentPaths.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "game/characters/JoystickManager.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/GameplayEvents.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/ErrorCapture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60;

// A full-screen joystick on a 1080x1920 canvas; the base is 200x200, so with stickOffset 2 the
// knob's range is 100 pixels on each axis.
class JoystickTest : public ::testing::Test {
protected:
    testsupport::QuietConsole quiet_;
    JoystickTest() {
        engine::Engine::Current().config().contentRoot = BRISKO_CONTENT_DIR;
        GeneralGameplayManager::SetShowJoystick(true);
        joystick = &characterstest::MakeJoystick();
        moves = joystick->OnJoystickMove.Subscribe([this](Vector3 dir) {
            directions.push_back(dir);
            forces.push_back(joystick->GetStickForce());
        });
        joystick->OnJoystickRelease.Subscribe([this] { ++releases; });
        Frames(1);
    }

    void Frames(int n) { engine.StepFrames(n, kFrame); }
    void Down(Vector2 p) {
        engine::Input::PushTouchDown(p);
        Frames(1);
    }
    void Move(Vector2 p) {
        engine::Input::PushTouchMove(p);
        Frames(1);
    }
    void Up() {
        engine::Input::PushTouchUp();
        Frames(1);
    }
    engine::RectTransform& Base() const { return *joystick->joystickBackground; }

    engine::Engine engine;
    JoystickManager* joystick = nullptr;
    engine::EventToken moves;
    std::vector<Vector3> directions;
    std::vector<float> forces;
    int releases = 0;
};

const Vector2 kCentre{540, 960};

TEST_F(JoystickTest, TapWithoutMovementReportsZeroMovesAndOneRelease) {
    Down(kCentre);
    Frames(3);
    Up();
    ASSERT_GE(directions.size(), 3u);
    for (const Vector3& d : directions) EXPECT_EQ(d, Vector3(0, 0, 0));
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(joystick->IsTouched());
    EXPECT_FALSE(Base().gameObject().activeSelf());
}

TEST_F(JoystickTest, TapWithinOneFrameStillReportsOneMoveBeforeItsRelease) {
    EXPECT_FALSE(Base().gameObject().activeSelf()) << "hidden before the first touch";
    std::vector<char> order;
    auto move = joystick->OnJoystickMove.Subscribe([&](Vector3) { order.push_back('m'); });
    auto release = joystick->OnJoystickRelease.Subscribe([&] { order.push_back('r'); });
    engine::Input::PushTouchDown(kCentre);
    engine::Input::PushTouchUp();
    Frames(1);
    EXPECT_EQ(order, (std::vector<char>{'m', 'r'}));
    ASSERT_EQ(directions.size(), 1u);
    EXPECT_EQ(directions[0], Vector3(0, 0, 0));
    EXPECT_FALSE(joystick->IsTouched());
    EXPECT_FALSE(Base().gameObject().activeSelf());

    // A touch held over frames reports no extra move at its release.
    order.clear();
    Down(kCentre);
    Frames(2);
    Up();
    EXPECT_EQ(std::count(order.begin(), order.end(), 'm'), 3);
    EXPECT_EQ(order.back(), 'r');
    joystick->OnJoystickMove.Unsubscribe(move);
    joystick->OnJoystickRelease.Unsubscribe(release);
}

TEST_F(JoystickTest, DragMapsScreenAxesOntoTheGroundPlane) {
    struct Case {
        Vector2 drag;
        Vector3 direction;
    };
    const Case cases[] = {
        {{0, 40}, {0, 0, 1}},
        {{0, -40}, {0, 0, -1}},
        {{40, 0}, {1, 0, 0}},
        {{-30, 30}, {-0.70710677f, 0, 0.70710677f}},
    };
    for (const Case& c : cases) {
        directions.clear();
        Down(kCentre);
        Move(kCentre + c.drag);
        Up();
        ASSERT_FALSE(directions.empty());
        const Vector3 d = directions.back();
        EXPECT_NEAR(d.x, c.direction.x, 1e-5f);
        EXPECT_EQ(d.y, 0);
        EXPECT_NEAR(d.z, c.direction.z, 1e-5f);
    }
}

TEST_F(JoystickTest, ForceIsReadOneFrameLateAndSquared) {
    Down(kCentre);
    // The finger has already travelled in the first frame of the touch: force 0 at its move.
    forces.clear();
    Move(kCentre + Vector2(50, 0));
    ASSERT_EQ(forces.size(), 1u);
    EXPECT_EQ(forces[0], 0);
    // Half the range on one axis: a quarter of the force, read by the next frame's move.
    Frames(1);
    EXPECT_NEAR(forces.back(), 0.25f, 1e-5f);
    EXPECT_NEAR(joystick->GetStickForce(), 0.25f, 1e-5f);
    Up();
    EXPECT_EQ(joystick->GetStickForce(), 0);
}

TEST_F(JoystickTest, ForceTable) {
    joystick->isImmovable = true;
    struct Case {
        Vector2 drag;
        float force;
    };
    const Case cases[] = {
        {{100, 0}, 1},     // full range on one axis
        {{0, -300}, 1},    // beyond the range: clamped
        {{100, 100}, 1},   // both axes full: capped at 1
        {{50, 50}, 0.5f},  // half on both: 0.25 + 0.25
        {{0, 0}, 0},
    };
    for (const Case& c : cases) {
        Down(kCentre);
        Move(kCentre + c.drag);
        EXPECT_NEAR(joystick->GetStickForce(), c.force, 1e-5f) << c.drag.x << "," << c.drag.y;
        Up();
    }
}

TEST_F(JoystickTest, BaseFollowsALongDragUnlessImmovable) {
    Down(kCentre);
    const Vector2 start = Base().ScreenPosition();
    EXPECT_NEAR(start.x, kCentre.x, 1e-3f);
    Move(kCentre + Vector2(400, 0));
    Frames(10);
    const float followed = Base().ScreenPosition().x;
    EXPECT_GT(followed, start.x + 10);
    EXPECT_LT(followed, kCentre.x + 400);
    // Within the knob's range of the moved base: the base stays.
    Up();

    joystick->isImmovable = true;
    Down(kCentre);
    Move(kCentre + Vector2(400, 300));
    Frames(10);
    EXPECT_NEAR(Base().ScreenPosition().x, kCentre.x, 1e-3f);
    EXPECT_NEAR(Base().ScreenPosition().y, kCentre.y, 1e-3f);
    Up();
}

TEST_F(JoystickTest, HiddenPreferenceDrawsTransparentAndStillWorks) {
    GeneralGameplayManager::SetShowJoystick(false);
    Down(kCentre);
    Move(kCentre + Vector2(0, 60));
    for (const auto& image : joystick->imagerRenderers) {
        EXPECT_EQ(image->color.a, 0);
        EXPECT_EQ(image->color.r, 0);
    }
    Up();
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(directions.back(), Vector3(0, 0, 1));
    GeneralGameplayManager::SetShowJoystick(true);
    EXPECT_EQ(JoystickManager::JoystickColor().a, 1);
}

TEST_F(JoystickTest, SecondPointerDownWhileTouchedIsIgnored) {
    Down(kCentre);
    const Vector2 base = Base().ScreenPosition();
    joystick->OnPointerDown({});
    EXPECT_TRUE(joystick->IsTouched());
    EXPECT_EQ(Base().ScreenPosition(), base);
}

TEST_F(JoystickTest, DecidedLevelResetsTheKnobSoTheNextLevelStartsAtForceZero) {
    Down(kCentre);
    Move(kCentre + Vector2(100, 0));
    Frames(1);
    ASSERT_NEAR(joystick->GetStickForce(), 1, 1e-5f);
    GameplayEvents::OnLose().Invoke();
    EXPECT_FALSE(joystick->gameObject().activeSelf());
    EXPECT_FALSE(joystick->IsTouched());
    EXPECT_EQ(joystick->GetStickForce(), 0);

    // Next level: the joystick is shown again and a fresh touch moves with force 0 first.
    engine::Input::PushTouchUp();
    Frames(1);
    joystick->gameObject().SetActive(true);
    forces.clear();
    Down(kCentre);
    Move(kCentre + Vector2(80, 0));
    ASSERT_FALSE(forces.empty());
    EXPECT_EQ(forces.front(), 0);
}

TEST(JoystickContent, KnobRangeDivisorMustBePositive) {
    engine::Engine engine;
    auto& object = engine::GameObject::Create("Joystick");
    auto& joystick = object.AddComponent<JoystickManager>();
    for (float bad : {0.0f, -1.0f}) {
        const engine::Json fields = {{"stickOffset", bad}};
        engine::JsonFieldReader reader(
            fields, {"Interface.json", "Canvas/Joystick", "JoystickManager"}, {});
        EXPECT_THAT(testsupport::ErrorOf([&] { joystick.Fields(reader); }),
                    testing::HasSubstr("stickOffset"))
            << "stickOffset " << bad << " was accepted";
    }
}

}  // namespace
