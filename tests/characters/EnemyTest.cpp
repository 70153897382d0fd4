// Enemies: the registry of living ones and the holder registry empty after a level unloads
// whatever the teardown order, a dead enemy leaving at once, the timer mode of the pass, and the
// pass decision's chance of choosing the user on the seeded draw.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/characters/Enemy.h"
#include "game/characters/Player.h"
#include "game/gameplay/Targetable.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/ErrorCapture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class EnemyTest : public characterstest::FieldTest {
protected:
    testsupport::QuietConsole quiet_;
    void SetUp() override {
        FieldTest::SetUp();
        level = &GameObject::Create("Level");
    }
    Enemy& MakeEnemy(const std::string& name, Vector3 position) {
        return FieldTest::MakeEnemy(name, position, {}, &level->transform());
    }
    BallHolder& Mate(const std::string& name, Vector3 position, bool player = false) {
        return FieldTest::Mate(name, position, player, &level->transform());
    }

    GameObject* level = nullptr;
};

TEST_F(EnemyTest, RegistriesAreEmptyAfterTheLevelUnloadsWhateverTheTeardownOrder) {
    Enemy& a = MakeEnemy("A", {0, 0, 0});
    // The enemies stand 2 apart while their colliders have radius 0.4, so neighbouring spheres,
    // which touch only at 0.8, never overlap.
    Enemy& b = MakeEnemy("B", {2, 0, 0});
    Enemy& c = MakeEnemy("C", {4, 0, 0});
    // Comparing whole vectors pins the order as well: enemies are listed in the order they were
    // switched on. The names "A" and "C" given at creation have been replaced by numbered ones.
    EXPECT_EQ(Enemy::AllActive(), (std::vector<Enemy*>{&a, &b, &c}));
    EXPECT_EQ(a.gameObject().GetName(), "Enemy 1");
    EXPECT_EQ(c.gameObject().GetName(), "Enemy 3");

    // A dead enemy leaves at once, before the game hears of the death.
    std::size_t seenAtDeath = 99;
    // The handler records the registry size at the moment of the event. The starting 99 is no
    // possible count here, so reading 2 proves both that the handler ran and that b had already
    // left.
    engine::ScopedSubscription<Killable*> any(
        Killable::OnAnyDead(), [&](Killable*) { seenAtDeath = Enemy::AllActive().size(); });
    b.killable->Kill();
    EXPECT_EQ(seenAtDeath, 2u);
    EXPECT_EQ(Enemy::AllActive(), (std::vector<Enemy*>{&a, &c}));

    // Unload: one child goes first at once, the rest with the level.
    engine::DestroyImmediate(c.gameObject());
    // Destroy does not act on the spot as DestroyImmediate does, so one frame is stepped before
    // the registries are checked.
    engine::Destroy(*level);
    Frames(1);
    EXPECT_TRUE(Enemy::AllActive().empty());
    EXPECT_TRUE(Enemy::AllActiveTransforms().empty());
    // Holders are checked separately because each enemy carries one, and b's must be gone too
    // although b left the enemy list earlier, by dying.
    EXPECT_TRUE(BallHolder::Active().empty());
}

TEST_F(EnemyTest, TheTimerModePassesOnlyWhenTheTreeIsOff) {
    for (const bool tree : {false, true}) {
        SCOPED_TRACE(tree ? "tree mode" : "timer mode");
        auto& ballObject = GameObject::Create("Ball", level->transform());
        ballObject.transform().SetPosition({0, 5, 20});
        Ball& ball = ballObject.AddComponent<Ball>();
        Enemy& shooter = MakeEnemy("Shooter", {0, 0, 0});
        shooter.useBehaviourTree = tree;
        shooter.delayToShoot = {0.2f, 0.3f};
        BallHolder& mate = Mate("Mate", {2, 0, 2});
        Frames(1);
        ball.SetBallHolder(shooter.ballHolder.Get());
        shooter.ballHolder->SetBall(&ball);  // the cone comes on and the timer mode may start
        engine::LogCapture log;
        Frames(60);
        EXPECT_EQ(log.Contains("GoTo: Mate"), !tree);
        EXPECT_EQ(ball.ballHolder.Get() == &mate, !tree);
        engine::DestroyImmediate(ballObject);
        engine::DestroyImmediate(shooter.gameObject());
        engine::DestroyImmediate(mate.gameObject());
        Frames(1);
    }
}

TEST_F(EnemyTest, PassGoesToTheVisibleUserWithItsChanceElseToTheNearest) {
    // The one draw is an integer in [0, 100); the user is chosen when the chance reaches it.
    struct Case {
        std::uint64_t seed;
        int chanceMinusDraw;  // the chance, relative to the draw the seed gives
        bool userVisible;
        bool toUser;
    };
    const Case cases[] = {
        {1, 0, true, true}, {1, -1, true, false},  {2, 0, true, true},   {2, -1, true, false},
        {3, 5, true, true}, {3, -30, true, false}, {4, 0, false, false}, {4, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", chance - draw " +
                     std::to_string(c.chanceMinusDraw));
        level = &GameObject::Create("Level");
        Enemy& shooter = MakeEnemy("Shooter", {0, 0, 0});
        BallHolder& nearest = Mate("Nearest", {2, 0, 0});
        BallHolder& user = Mate("User", {5, 0, 0}, true);
        user.GetComponent<Targetable>()->SetTargetable(c.userVisible);
        Ball& ball = MakeBall({0, 1, 0});
        shooter.ballHolder->SetBall(&ball);
        Frames(10);  // the cone opens and searches

        engine::Random::Seed(c.seed);
        const int draw = engine::Random::Range(0, 100);
        shooter.chanceToChoicePlayer = static_cast<float>(draw + c.chanceMinusDraw);
        engine::Random::Seed(c.seed);
        ASSERT_TRUE(shooter.TryToShoot());
        EXPECT_EQ(ball.ballHolder.Get(), c.toUser ? &user : &nearest);
        // Without the user in sight nothing is drawn.
        if (!c.userVisible) {
            EXPECT_EQ(engine::Random::Range(0, 100), draw);
        }

        engine::DestroyImmediate(ball.gameObject());
        engine::DestroyImmediate(*level);
        Frames(1);
    }
}

// The enemies' pool outlives the level: one that died in an earlier attempt comes back from it
// alive, and must be a pass target again (the user's first pass in a tutorial level waits for one).
TEST_F(EnemyTest, APooledEnemyThatDiedComesBackInSight) {
    Enemy& shooter = MakeEnemy("Shooter", {0, 0, 0});
    Enemy& again = MakeEnemy("Again", {3, 0, 0});
    again.killable->Kill();
    again.gameObject().SetActive(false);  // its tomb showed; the level ends
    again.gameObject().SetActive(true);   // spawned from the pool in the next attempt
    ASSERT_TRUE(again.IsAlive());
    EXPECT_TRUE(again.GetComponent<Targetable>()->IsTargetable());

    Ball& ball = MakeBall({0, 1, 0});
    shooter.ballHolder->SetBall(&ball);
    Frames(10);  // the cone opens and searches
    ASSERT_TRUE(shooter.TryToShoot());
    EXPECT_EQ(ball.ballHolder.Get(), again.ballHolder.Get());
}

}  // namespace
