// The ball's flights: landing, the super flight's curve, and every way a flight must still end
// (a target that dies, goes away or runs; a fast ball that would pass through its target).
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "tests/gameplay/GameplayTestSupport.h"

using namespace gameplay_test;

namespace {

class BallTest : public GameplayTest {
protected:
    // Frames until the ball lands (OnTransitionEnd) or `limit` frames pass; -1 when it did not.
    int FramesToLand(Ball& ball, int limit) {
        bool landed = false;
        engine::ScopedSubscription<> end(ball.OnTransitionEnd, [&] { landed = true; });
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (landed) return i;
        }
        return -1;
    }
};

TEST_F(BallTest, NormalFlightLandsOneFrameAfterReachingTheTarget) {
    Ball& ball = MakeBall({0, 1, 0});
    BallHolder& target = Character("Target", {0, 0, 4});  // ball point (0, 1, 4): 4 units
    engine::LogCapture log;
    ball.GoTo(&target, 0);
    EXPECT_TRUE(log.Contains("GoTo: Target"));
    EXPECT_TRUE(ball.IsFlying());
    EXPECT_EQ(ball.ballHolder.Get(), &target);
    // 8 units/s at 60 fps: within 0.5 after 27 steps (3.5 / (8/60) = 26.25), lands a frame later.
    const int frames = FramesToLand(ball, 200);
    EXPECT_GE(frames, 27);
    EXPECT_LE(frames, 29);
    EXPECT_TRUE(target.HasBall());
    EXPECT_EQ(ball.transform().parent(), target.ballDestinyTransform.Get());
    EXPECT_EQ(ball.transform().localPosition(), engine::Vector3(0, 0, 0));
}

TEST_F(BallTest, KeepsItsOwnSizePassAfterPassBetweenScaledCharacters) {
    auto& object = engine::GameObject::Create("Ball");
    object.transform().SetPosition({0, 1, 0});
    object.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Ball& ball = object.AddComponent<Ball>();
    Frames(1);
    // Scaled characters as the enemy prefab has them, and one whose ball point is scaled too.
    BallHolder& a = Character("A", {0, 0, 3});
    a.transform().SetLocalScale({1.25f, 1.25f, 1.25f});
    BallHolder& b = Character("B", {0, 0, -3});
    b.transform().SetLocalScale({1.25f, 1.25f, 1.25f});
    b.ballDestinyTransform->SetLocalScale({2, 2, 2});
    const auto worldSize = [&] { return ball.transform().lossyScale(); };
    ASSERT_NEAR(worldSize().x, 0.5f, 1e-5f);
    for (int pass = 0; pass < 4; ++pass) {
        BallHolder& to = pass % 2 == 0 ? a : b;
        ball.GoTo(&to, 0);
        Frames(1);
        EXPECT_NEAR(worldSize().x, 0.5f, 1e-5f) << "in flight, pass " << pass;
        ASSERT_GT(FramesToLand(ball, 200), 0) << pass;
        EXPECT_EQ(ball.transform().parent(), to.ballDestinyTransform.Get());
        const engine::Vector3 size = worldSize();
        EXPECT_NEAR(size.x, 0.5f, 1e-5f) << "held, pass " << pass;
        EXPECT_NEAR(size.y, 0.5f, 1e-5f) << "held, pass " << pass;
        EXPECT_NEAR(size.z, 0.5f, 1e-5f) << "held, pass " << pass;
    }
}

TEST_F(BallTest, SuperFlightCurvesOntoATargetBehindAndArrivesAtAnySpeed) {
    // {power, frame time}: a strong shot at 30 units/s and a coarse frame, which steps 1 unit a
    // frame, twice the arrival radius.
    for (const auto& [power, dt] :
         std::vector<std::pair<float, float>>{{0.8f, kFrame}, {1.5f, 1.0f / 30}, {1.0f, 0.05f}}) {
        Ball& ball = MakeBall({0, 1, 0});
        BallHolder& target = Character("Behind", {3, 0, -6});
        ball.GoTo(&target, power);
        // The super flight starts along +Z, away from the target.
        Frames(1, dt);
        EXPECT_GT(ball.transform().position().z, 0.0f) << power;
        {
            bool landed = false;
            engine::ScopedSubscription<> end(ball.OnTransitionEnd, [&] { landed = true; });
            for (int i = 0; i < 300 && !landed; ++i) Frames(1, dt);
            EXPECT_TRUE(landed) << "power " << power << " dt " << dt;
        }
        EXPECT_TRUE(target.HasBall());
        engine::DestroyImmediate(target.gameObject());  // the landed ball goes with it
    }
}

TEST_F(BallTest, TargetThatDiesOrGoesAwayMidFlightSendsTheBallOn) {
    // DiesOnArrival: killed in the frame between reaching the ball point and landing, which a
    // monster leaping at the receiver meets often.
    enum class Fate { Dies, DiesOnArrival, Destroyed, AvailableAgain };
    for (const Fate fate :
         {Fate::Dies, Fate::DiesOnArrival, Fate::Destroyed, Fate::AvailableAgain}) {
        Ball& ball = MakeBall({0, 1, 0});
        BallHolder& target = Character("Doomed", {0, 0, 8});
        BallHolder& other = Character("Other", {6, 0, 0});
        const engine::Ref<engine::GameObject> doomed(&target.gameObject());
        ball.GoTo(&target, 0);
        if (fate == Fate::DiesOnArrival) {
            for (int i = 0;
                 i < 200 && engine::Distance(ball.transform().position(),
                                             target.DestinyPosition()) > ball.distanceThreshold;
                 ++i) {
                Frames(1);
            }
            Frames(1);  // the flight sees it has arrived and lands at the next frame
            ASSERT_FALSE(target.HasBall()) << "arrived but not landed yet";
        } else {
            Frames(10);
        }
        switch (fate) {
            case Fate::Dies:
            case Fate::DiesOnArrival:
                target.killable->Kill();
                break;
            case Fate::Destroyed:
                engine::Destroy(target.gameObject());
                break;
            case Fate::AvailableAgain:
                target.gameObject().SetActive(false);
                target.gameObject().SetActive(true);
                break;
        }
        Frames(2);
        // A target that is available again may be drawn again; the others leave only Other.
        BallHolder* next = ball.ballHolder.Get();
        if (fate == Fate::AvailableAgain) {
            EXPECT_TRUE(next == &other || next == &target);
        } else {
            EXPECT_EQ(next, &other) << static_cast<int>(fate);
        }
        EXPECT_GT(FramesToLand(ball, 400), 0) << static_cast<int>(fate);
        if (next) {
            EXPECT_TRUE(next->HasBall()) << static_cast<int>(fate);
        }
        if (doomed && fate != Fate::AvailableAgain) {
            EXPECT_FALSE(target.HasBall()) << static_cast<int>(fate);
        }
        for (engine::Ref<engine::GameObject> o :
             {engine::Ref<engine::GameObject>(&other.gameObject()), doomed,
              engine::Ref<engine::GameObject>(&ball.gameObject())}) {
            if (o) engine::DestroyImmediate(*o);
        }
        Frames(1);
    }
}

TEST_F(BallTest, FlightThatLastsTooLongLandsAtTheCap) {
    Ball& ball = MakeBall({0, 1, 0});
    ball.normalSpeed = 1;
    ball.maxFlightTime = 1;
    BallHolder& runner = Character("Far", {0, 0, 5});
    ball.GoTo(&runner, 0);
    engine::LogCapture log;
    const int frames = FramesToLand(ball, 200);
    EXPECT_GT(frames, 55);
    EXPECT_LT(frames, 70);
    EXPECT_TRUE(runner.HasBall());
    EXPECT_TRUE(log.Contains("took too long"));
}

TEST_F(BallTest, NoHolderLeftKeepsTheBallWhereItIs) {
    Ball& ball = MakeBall({0, 1, 0});
    engine::LogCapture log;
    ball.GoToRandom(0);
    EXPECT_TRUE(log.Contains("No more holders available"));
    EXPECT_FALSE(ball.IsFlying());
}

TEST_F(BallTest, BoundToTheUsersCharacterAlreadyWhileFlyingThere) {
    Ball& ball = MakeBall({0, 1, 0});
    BallHolder& player = Character("Player", {0, 0, 6}, true);
    BallHolder& enemy = Character("Enemy", {6, 0, 0});
    ball.GoTo(&enemy, 0);
    EXPECT_FALSE(ball.IsHoldByPlayer());
    ball.GoToPlayer(1);
    EXPECT_TRUE(ball.IsHoldByPlayer());
    EXPECT_TRUE(enemy.IsAvailable());
    EXPECT_FALSE(player.IsAvailable());
}

TEST_F(BallTest, FirstJumpGoesToTheUserOnATutorialLevelAfterTheExitAnimation) {
    auto& house = engine::GameObject::Create("Monster");
    house.transform().SetPosition({2, 0, 5});
    auto& object = engine::GameObject::Create("Ball");
    object.SetActive(false);
    object.transform().SetPosition({0, 0.5f, 0});
    Ball& ball = object.AddComponent<Ball>();
    ball.monsterTransform = &house.transform();
    object.SetActive(true);
    EXPECT_EQ(object.GetName().rfind("Ball ", 0), 0u);
    EXPECT_EQ(object.transform().position(), engine::Vector3(2, 0.5f, 5));
    BallHolder& player = Character("Player", {0, 0, -4}, true);
    Character("Enemy", {4, 0, 0});
    Frames(1);
    EXPECT_FALSE(object.activeSelf()) << "hidden until play begins";

    engine::LogCapture log;
    Ball::InitializeGameplay(false);  // level index 0: a tutorial level
    EXPECT_TRUE(object.activeSelf());
    Frames(30);  // the 0.5 s roll out of the house door
    EXPECT_NEAR(object.transform().position().z, 5 - 1.7f, 1e-4f);
    EXPECT_FALSE(log.Contains("GoTo:"));
    Frames(95);  // 2 s after the start
    EXPECT_TRUE(log.Contains("GoTo: Player"));
    EXPECT_EQ(ball.ballHolder.Get(), &player);
}

}  // namespace
