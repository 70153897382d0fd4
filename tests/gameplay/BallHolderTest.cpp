// Ball holders: the registries, shot power, the pass and its events, a dying holder's pass.
#include <string>
#include <vector>

#include "engine/core/GameError.h"
#include "engine/core/Random.h"
#include "tests/gameplay/GameplayTestSupport.h"
#include "tests/support/ErrorCapture.h"

using namespace gameplay_test;

namespace {

using Holders = std::vector<BallHolder*>;

// Takes ball holders through enabling, holding, passing and dying, and reads the outcome from the
// static registries, the ball's holder and the events raised. Possession has two sides, so a test
// that passes the ball on links both: SetBall on the holder and SetBallHolder on the ball. Events
// are recorded through scoped subscriptions, which end with their block, so one round's listeners
// do not hear the next.
class BallHolderTest : public GameplayTest {};

TEST_F(BallHolderTest, RegistriesKeepEnablingOrderAndForgetWhateverTheTeardownOrder) {
    BallHolder& a = Character("A", {0, 0, 0});
    BallHolder& b = Character("B", {2, 0, 0});
    BallHolder& c = Character("C", {4, 0, 0});
    EXPECT_EQ(BallHolder::Active(), (Holders{&a, &b, &c}));
    EXPECT_EQ(BallHolder::AvailableBallHolders(), (Holders{&a, &b, &c}));
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(BallHolder::ActiveTransform().size(), 3u);
    EXPECT_EQ(BallHolder::ActiveTransform()[1], &b.transform());

    b.gameObject().SetActive(false);
    EXPECT_EQ(BallHolder::Active(), (Holders{&a, &c}));
    // The transforms must shift together with the holders: with B gone, C moves from index 2 to
    // index 1.
    EXPECT_EQ(BallHolder::ActiveTransform()[1], &c.transform());
    b.gameObject().SetActive(true);  // back at the end, available again
    EXPECT_EQ(BallHolder::Active(), (Holders{&a, &c, &b}));
    EXPECT_EQ(BallHolder::AvailableBallHolders(), (Holders{&a, &c, &b}));

    // A dead holder is out; disabling it afterwards removes nothing else.
    a.killable->Kill();
    EXPECT_EQ(BallHolder::Active(), (Holders{&c, &b}));
    a.gameObject().SetActive(false);
    EXPECT_EQ(BallHolder::Active(), (Holders{&c, &b}));

    // The level unloads: parent first or child first, nothing stays behind.
    engine::DestroyImmediate(c.gameObject());
    engine::Destroy(b.gameObject());
    engine::Destroy(a.gameObject());
    Frames(1);
    EXPECT_TRUE(BallHolder::Active().empty());
    EXPECT_TRUE(BallHolder::ActiveTransform().empty());
    EXPECT_TRUE(BallHolder::AvailableBallHolders().empty());
}

// The cases fit (hold - 3) / 4: 5 s gives 2 / 4 = 0.5, and 9 s gives 6 / 4 = 1.5. Times outside 3
// to 7 s go below 0 or above 1 instead of being cut off.
TEST_F(BallHolderTest, PowerFollowsTheHoldTimeLinearlyAndUnclamped) {
    BallHolder& a = Character("A", {0, 0, 0});
    const struct {
        float hold;
        float power;
    } cases[] = {{3, 0}, {7, 1}, {5, 0.5f}, {1, -0.5f}, {9, 1.5f}};
    for (const auto& c : cases) {
        a.SetHoldTimer(c.hold);
        EXPECT_FLOAT_EQ(a.GetPower(), c.power) << "hold " << c.hold;
    }
}

TEST_F(BallHolderTest, PowerRangeThatCannotMakeAPowerIsAContentError) {
    BallHolder& a = Character("A", {0, 0, 0});
    // A reversed range and one of zero width, which would leave nothing to divide the hold time
    // by.
    for (const char* bad : {R"({"timeForPowerShot": [7, 3]})", R"({"timeForPowerShot": [4, 4]})"}) {
        const std::string error = testsupport::ErrorOf([&] { ReadFields(a, bad); });
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
        EXPECT_NE(error.find("timeForPowerShot"), std::string::npos) << error;
    }
    ReadFields(a, R"({"timeForPowerShot": [1, 2]})");
    EXPECT_EQ(a.timeForPowerShot, engine::Vector2(1, 2));
}

// Each round makes one pass and compares the whole event sequence. The powers are (6 - 3) / 4 =
// 0.75, 3.5 / 4 = 0.875 and -2 / 4 = -0.5, and only 0.875 raises the super shot, so the threshold
// itself does not count.
TEST_F(BallHolderTest, PassRaisesItsEventsInOrderAndSuperOnlyAboveTheThreshold) {
    Ball& ball = MakeBall();
    BallHolder& shooter = Character("Shooter", {0, 0, 0});
    BallHolder& target = Character("Target", {5, 0, 0});
    // {hold time, super shot raised}: 6 s gives exactly the threshold 0.75.
    for (const auto& [hold, super] :
         std::vector<std::pair<float, bool>>{{6.0f, false}, {6.5f, true}, {1.0f, false}}) {
        shooter.SetBall(&ball);
        ball.SetBallHolder(&shooter);
        // Must follow SetBall, which starts the hold time again from zero.
        shooter.SetHoldTimer(hold);
        std::vector<std::string> order;
        // Subscribed only after the setup, since SetBall raises OnBallSet too and would add an
        // entry to the order.
        engine::ScopedSubscription<bool> avail(shooter.OnAvailableChange, [&](bool v) {
            order.push_back(std::string("shooterAvailable ") + (v ? "1" : "0"));
        });
        engine::ScopedSubscription<bool> set(shooter.OnBallSet, [&](bool v) {
            order.push_back(std::string("shooterBallSet ") + (v ? "1" : "0"));
        });
        engine::ScopedSubscription<bool> targetAvail(target.OnAvailableChange, [&](bool v) {
            order.push_back(std::string("targetAvailable ") + (v ? "1" : "0"));
        });
        engine::ScopedSubscription<> shoot(shooter.OnShoot, [&] { order.push_back("OnShoot"); });
        engine::ScopedSubscription<BallHolder*, float> full(
            shooter.OnShootFull, [&](BallHolder*, float) { order.push_back("OnShootFull"); });
        engine::ScopedSubscription<BallHolder*, float> any(BallHolder::OnAnyShootFull(),
                                                           [&](BallHolder* t, float p) {
                                                               EXPECT_EQ(t, &target);
                                                               EXPECT_FLOAT_EQ(p, (hold - 3) / 4);
                                                               order.push_back("OnAnyShootFull");
                                                           });
        engine::ScopedSubscription<BallHolder*> sup(shooter.OnSuperShoot,
                                                    [&](BallHolder*) { order.push_back("Super"); });
        shooter.ShootAt(&target);
        // The shooter has let go and the target is taken before the first shot event, so shot
        // listeners see the pass already settled.
        std::vector<std::string> expected = {"shooterAvailable 1", "shooterBallSet 0",
                                             "targetAvailable 0",  "OnShoot",
                                             "OnShootFull",        "OnAnyShootFull"};
        if (super) expected.push_back("Super");
        EXPECT_EQ(order, expected) << "hold " << hold;
        EXPECT_FALSE(shooter.HasBall());
        EXPECT_EQ(ball.ballHolder.Get(), &target);
        EXPECT_FALSE(target.IsAvailable());
        // Frees the ball and the target for the next round; the shooter became available again
        // through the pass itself.
        ball.ballHolder.Reset();
        target.SetAvailable(true);
    }
}

TEST_F(BallHolderTest, WithoutABallOrATargetAPassDoesNothing) {
    BallHolder& a = Character("A", {0, 0, 0});
    BallHolder& b = Character("B", {2, 0, 0});
    int shots = 0;
    engine::ScopedSubscription<BallHolder*, float> any(BallHolder::OnAnyShootFull(),
                                                       [&](BallHolder*, float) { ++shots; });
    // Neither call has a ball to pass: one names a target, the other would pick its own. The null
    // target is tried further down, once A holds the ball.
    a.ShootAt(&b);
    a.ShootAtRandom();
    Ball& ball = MakeBall();
    a.SetBall(&ball);
    a.ShootAt(nullptr);
    EXPECT_EQ(shots, 0);
    EXPECT_TRUE(a.HasBall());
    EXPECT_TRUE(b.IsAvailable());
}

TEST_F(BallHolderTest, DyingHolderPassesAtRandomWithoutShotEvents) {
    Ball& ball = MakeBall();
    BallHolder& dying = Character("Dying", {0, 0, 0});
    BallHolder& other = Character("Other", {4, 0, 0});
    dying.SetBall(&ball);
    ball.SetBallHolder(&dying);
    // A time other than zero, so that the reset to 0 checked below can be seen.
    dying.SetHoldTimer(5);
    int shots = 0;
    engine::ScopedSubscription<BallHolder*, float> any(BallHolder::OnAnyShootFull(),
                                                       [&](BallHolder*, float) { ++shots; });
    // Shares the counter with the static event, so a shot announced either way fails the test.
    engine::ScopedSubscription<> own(dying.OnShoot, [&] { ++shots; });
    dying.killable->Kill();
    EXPECT_EQ(shots, 0);
    // Other is the only holder left to choose, which makes the random pass predictable.
    EXPECT_EQ(ball.ballHolder.Get(), &other);
    EXPECT_FALSE(dying.IsAvailable());
    EXPECT_EQ(dying.HoldTimer(), 0);
    EXPECT_EQ(BallHolder::Active(), (Holders{&other}));
}

// Plays 40 rounds per probability, each with a new cast: the user, three computer characters and
// the dying one. At 0 the user is one of four candidates, so about 40 / 4 = 10 passes are
// expected, and the bounds of above 0 and below 20 leave room for chance.
TEST_F(BallHolderTest, DyingComputerCharacterFavoursTheUserByTheTunedProbability) {
    // With the probability at 1 the user always gets the ball; at 0 the draw is uniform.
    for (const float probability : {1.0f, 0.0f}) {
        tunables->probabilityOfSelectingPlayerWhenEnemyDies = probability;
        int toPlayer = 0;
        const int rounds = 40;
        for (int i = 0; i < rounds; ++i) {
            // A fixed seed per round varies the draws between rounds but repeats them on every
            // run.
            engine::Random::Seed(static_cast<std::uint64_t>(i));
            Ball& ball = MakeBall();
            BallHolder& player = Character("Player", {0, 0, 0}, true);
            BallHolder& dying = Character("Dying", {2, 0, 0});
            Character("E1", {4, 0, 0});
            Character("E2", {6, 0, 0});
            Character("E3", {8, 0, 0});
            dying.SetBall(&ball);
            ball.SetBallHolder(&dying);
            dying.killable->Kill();
            if (ball.ballHolder.Get() == &player) ++toPlayer;
            // Loops over a copy, because destroying a holder takes it out of the registry being
            // walked. The dying holder has already left that registry, so it is destroyed
            // separately below.
            for (BallHolder* h : std::vector<BallHolder*>(BallHolder::Active())) {
                engine::DestroyImmediate(h->gameObject());
            }
            engine::DestroyImmediate(dying.gameObject());
            engine::DestroyImmediate(ball.gameObject());
        }
        if (probability == 1.0f) {
            EXPECT_EQ(toPlayer, rounds);
        } else {
            EXPECT_GT(toPlayer, 0);
            EXPECT_LT(toPlayer, rounds / 2);
        }
    }
}

TEST_F(BallHolderTest, HoldTimerRunsAtEveryPhysicsStepFromAFreshStart) {
    Ball& ball = MakeBall();
    BallHolder& a = Character("A", {0, 0, 0});
    std::vector<std::string> order;
    engine::ScopedSubscription<bool> set(a.OnBallSet, [&](bool) { order.push_back("set"); });
    engine::ScopedSubscription<float> timer(a.OnBallHoldTimerUpdate, [&](float t) {
        // Keeps the first two entries only; the updates of the later physics steps would otherwise
        // fill the list.
        if (order.size() < 2) order.push_back("timer " + std::to_string(t));
    });
    // Starts from 4 so that the restart at 0 shows; clearing the list then drops whatever this
    // call reported.
    a.SetHoldTimer(4);
    order.clear();
    a.SetBall(&ball);
    EXPECT_EQ(order, (std::vector<std::string>{"set", "timer 0.000000"}));
    Frames(60);  // one second: 50 fixed steps of 0.02
    // The tolerance allows the count to be one 0.02 step off, plus rounding.
    EXPECT_NEAR(a.HoldTimer(), 1.0f, 0.021f);
}

}  // namespace
