// The user's character: running speed from the knob's force, a turn that never passes the
// running direction, the pass to the nearest visible holder (first of equals; gone targets and
// targets without a holder skipped), the speed bonus and its countdown, death and win.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterInvisibility.h"
#include "game/characters/Player.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Targetable.h"
#include "game/services/ads/AdManager.h"
#include "game/ui/canvas/MainMenu.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/gameplay/GameplayTestSupport.h"
#include "tests/support/ErrorCapture.h"

namespace {

using characterstest::kScreenCentre;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Adds a full user character and a joystick to the gameplay fixture. Touches go in through the
// engine's input, and the effects are read from the body's velocity, the character's facing and
// the pass event, so the tests cover the path from finger to movement and from release to pass.
class PlayerTest : public gameplay_test::GameplayTest {
protected:
    testsupport::QuietConsole quiet_;
    void SetUp() override {
        GameplayTest::SetUp();
        engine::PhysicsLayers::Set({"Default", "Obstacles", "Characters"});
        joystick = &characterstest::MakeJoystick();

        auto& object = GameObject::Create("Player");
        // The object is inactive while it is put together, so the components first become active
        // when their siblings exist and the player's references are set.
        object.SetActive(false);
        body = &object.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        Collider(object);
        object.AddComponent<Killable>();
        object.AddComponent<Targetable>();
        holder = &object.AddComponent<BallHolder>();
        holder->isPlayer = true;
        auto& coneObject = GameObject::Create("Cone", object.transform());
        // The cone starts switched off. It comes on once the player holds the ball, which is why
        // the pass tests go through HoldBall() first.
        coneObject.SetActive(false);
        cone = &coneObject.AddComponent<FieldOfView>();
        cone->viewRadius = 8;
        cone->viewAngle = 120;
        cone->growDuration = 0.05f;
        cone->targetLayer = engine::LayerMask::Of({"Characters"});
        cone->obstaclesLayer = engine::LayerMask::Of({"Obstacles"});
        cone->currentOwner = &object.transform();
        invisibility = &object.AddComponent<CharacterInvisibility>();
        player = &object.AddComponent<Player>();
        player->rb = body;
        player->fieldOfView = cone;
        player->ballHolder = holder;
        player->invisibility = invisibility;
        object.SetActive(true);
        Frames(1);
    }

    // The cone searches the Characters layer only, so an object without this collider can't become
    // a target.
    static void Collider(GameObject& o) {
        auto& s = o.AddComponent<engine::SphereCollider>();
        s.SetRadius(0.4f);
        s.SetLayer("Characters");
    }
    BallHolder& Mate(const std::string& name, Vector3 position) {
        BallHolder& h = Character(name, position);
        Collider(h.gameObject());
        return h;
    }
    // Press and drag are in separate frames because the joystick reports its force one frame late:
    // the frame of the drag still moves with force 0. A test that needs speed has to pass at least
    // 2 frames. The finger stays down until Lift().
    void Finger(Vector2 drag, int frames) {
        engine::Input::PushTouchDown(kScreenCentre);
        Frames(1);
        engine::Input::PushTouchMove(kScreenCentre + drag);
        Frames(frames);
    }
    void Lift() {
        engine::Input::PushTouchUp();
        Frames(1);
    }
    // Gives the player the ball and lets its cone grow and search.
    void HoldBall(Ball& ball) {
        // The link is set from both sides, holder to ball and ball to holder. The 15 frames are
        // 0.25 seconds, enough for a cone that grows in 0.05.
        holder->SetBall(&ball);
        ball.SetBallHolder(holder);
        Frames(15);
    }

    JoystickManager* joystick = nullptr;
    Player* player = nullptr;
    engine::Rigidbody* body = nullptr;
    BallHolder* holder = nullptr;
    FieldOfView* cone = nullptr;
    CharacterInvisibility* invisibility = nullptr;
};

TEST_F(PlayerTest, HalfDeflectionRunsAtAQuarterOfTheSpeedAndTurnsTowardTheRun) {
    Finger({50, 0}, 3);
    EXPECT_NEAR(body->velocity().x, player->TotalSpeed() * 0.25f, 1e-3f);
    EXPECT_NEAR(body->velocity().z, 0, 1e-4f);
    EXPECT_GT(player->transform().forward().x, 0.1f);
    Lift();
    EXPECT_NEAR(body->velocity().x, 0, 1e-5f);
}

// The drag frame makes -x the running direction before the long step. Unlimited, a turn of 5 x
// 1/3, about 1.67 times the way, would swing the character well beyond it.
TEST_F(PlayerTest, ALongFrameTurnsOntoTheRunningDirectionAndNoFurther) {
    engine::Input::PushTouchDown(kScreenCentre);
    Frames(1);
    engine::Input::PushTouchMove(kScreenCentre + Vector2(-60, 0));
    Frames(1);
    // 5 per second times a clamped third of a second is above 1: the turn stops on the target.
    engine.Step(1.0f);
    const Vector3 f = player->transform().forward();
    EXPECT_NEAR(f.x, -1, 1e-4f);
    EXPECT_NEAR(f.z, 0, 1e-4f);
    Lift();
}

// Left and Right are both about 3.6 away and Far is 6. Left wins the tie only as long as a later
// holder must be strictly nearer to replace the one already found. The crate at distance 1 would
// win if targets without a holder counted.
TEST_F(PlayerTest, ReleasePassesToTheNearestVisibleHolderFirstOfEquals) {
    Ball& ball = MakeBall();
    BallHolder& left = Mate("Left", {-2, 0, 3});
    Mate("Right", {2, 0, 3});  // as near as Left, found later
    Mate("Far", {0, 0, 6});
    GameObject& crate = GameObject::Create("Crate");  // seen, but no holder: skipped
    crate.transform().SetPosition({0, 0, 1});
    Collider(crate);
    Frames(1);
    HoldBall(ball);
    // Makes sure the cone really saw several candidates, so that the choice below is a choice and
    // not the only option.
    ASSERT_GE(cone->VisibleTargets().size(), 3u);
    BallHolder* passedTo = nullptr;
    // The event is shared by all holders and the handler writes to a local, so the subscription is
    // scoped to end with the test.
    engine::ScopedSubscription<BallHolder*, float> pass(
        BallHolder::OnAnyShootFull(), [&](BallHolder* t, float) { passedTo = t; });
    player->OnRelease();
    EXPECT_EQ(passedTo, &left);
}

TEST_F(PlayerTest, ReleaseSkipsATargetDestroyedSinceTheSearchAndKeepsTheBallWithoutTargets) {
    Ball& ball = MakeBall();
    BallHolder& near = Mate("Near", {0, 0, 2});
    BallHolder& far = Mate("Far", {0, 0, 5});
    Frames(1);
    HoldBall(ball);
    ASSERT_EQ(cone->VisibleTargets().size(), 2u);
    // No frame runs between this and the release, so the cone's list still has the dead entry, and
    // it belongs to what was the nearest target.
    engine::DestroyImmediate(near.gameObject());
    BallHolder* passedTo = nullptr;
    engine::ScopedSubscription<BallHolder*, float> pass(
        BallHolder::OnAnyShootFull(), [&](BallHolder* t, float) { passedTo = t; });
    player->OnRelease();
    EXPECT_EQ(passedTo, &far);

    // Nobody in sight: the release keeps the ball.
    passedTo = nullptr;
    engine::DestroyImmediate(far.gameObject());
    // The first release passed the ball away, so it is handed back. The 15 frames also let the
    // cone search again and drop the destroyed holders, which makes this the case of an empty list
    // and not of a list of dead entries.
    holder->SetBall(&ball);
    ball.SetBallHolder(holder);
    Frames(15);
    player->OnRelease();
    EXPECT_EQ(passedTo, nullptr);
    EXPECT_TRUE(holder->HasBall());
}

// At 60 frames a second the second bonus starts at 0.5 seconds and ends at 1.5. At 1.25 the speed
// is base + 3: the bonuses don't add up to 5, and the first countdown, due at 1.0, no longer ends
// anything. At about 1.58 the bonus is gone.
TEST_F(PlayerTest, SpeedBonusEndsOnItsCountdownAndASecondOneRestartsIt) {
    const float base = player->TotalSpeed();
    player->UsePowerUp(2, 1);
    EXPECT_EQ(player->TotalSpeed(), base + 2);
    Frames(30);
    player->UsePowerUp(3, 1);  // replaces the running one
    Frames(45);
    EXPECT_EQ(player->TotalSpeed(), base + 3);
    Frames(20);
    EXPECT_EQ(player->TotalSpeed(), base);
    EXPECT_EQ(player->BonusSpeed(), 0);
}

// The count belongs to one spell of being active: switching the same object off and on is enough
// to clear it, with no new player created.
TEST_F(PlayerTest, CoinsRestartWhenEnabled) {
    player->AddCollectedCoins(3);
    EXPECT_EQ(player->GetCollectedCoins(), 3);
    player->gameObject().SetActive(false);
    player->gameObject().SetActive(true);
    EXPECT_EQ(player->GetCollectedCoins(), 0);
}

TEST_F(PlayerTest, AfterDeathTheJoystickNoLongerMovesIt) {
    player->GetComponent<Killable>()->Kill();
    // A full drag would give force 1 and so the full speed, which leaves no doubt that the zero
    // velocity comes from the death.
    Finger({100, 0}, 3);
    EXPECT_NEAR(body->velocity().x, 0, 1e-5f);
    Lift();
}

TEST_F(PlayerTest, WinFacesTheCameraSideAndStops) {
    Finger({100, 0}, 3);
    // The finger is still down and no frame follows, so the win handler itself has to turn the
    // character and stop the body against a running touch.
    GameplayEvents::OnWin().Invoke();
    const Vector3 f = player->transform().forward();
    EXPECT_NEAR(f.z, -1, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 0, 1e-5f);
}

TEST_F(PlayerTest, MakeInvisibleHidesFromFieldsOfViewForTheTunedDuration) {
    player->MakeInvisible();
    EXPECT_FALSE(player->GetComponent<Targetable>()->IsTargetable());
    EXPECT_TRUE(invisibility->IsInvisible());
    // Turns the tuned seconds into frames at 60 a second. The cast drops a fraction of a frame,
    // and the 5 extra frames put the check clearly past the end.
    Frames(static_cast<int>(tunables->startInvisibilityDuration * 60) + 5);
    EXPECT_TRUE(player->GetComponent<Targetable>()->IsTargetable());
    EXPECT_FALSE(invisibility->IsInvisible());
}

// The menu's rewarded "play invisible": the level starts and its user character turns invisible;
// a level without one says so.
TEST_F(PlayerTest, PlayInvisibleReachesTheUserCharacter) {
    GameObject& services = GameObject::Create("Services");
    services.AddComponent<AdManager>();
    GameObject& menuObject = GameObject::Create("MainMenu");
    auto& menu = menuObject.AddComponent<UI::Canvas::MainMenu>();
    int playRequests = 0;
    UI::Canvas::MainMenu::OnPlayRequest().Subscribe([&] { ++playRequests; });
    // No frame is stepped before the checks, so the play request and the invisibility must both
    // have happened by the time the call returns.
    menu.PlayWithInvisibility();
    EXPECT_EQ(playRequests, 1);
    EXPECT_TRUE(invisibility->IsInvisible());

    // Without a player the play request must still go out, hence the count of 2, and only the
    // invisibility is missing. The log capture starts after the destruction, so it holds the
    // second call's output alone.
    engine::DestroyImmediate(player->gameObject());
    engine::LogCapture log;
    menu.PlayWithInvisibility();
    EXPECT_EQ(playRequests, 2);
    EXPECT_TRUE(log.Contains("Play invisible: the level has no user character"))
        << "said, not skipped";
}

}  // namespace
