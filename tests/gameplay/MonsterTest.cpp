// The monster: who a touch kills, the rest after a kill, the leap of a pass, the boss body, and
// the ramp values that would divide by zero.
#include <string>
#include <vector>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Monster.h"
#include "tests/gameplay/GameplayTestSupport.h"

using namespace gameplay_test;

namespace {

class MonsterTest : public GameplayTest {
protected:
    Monster* monster = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::SphereCollider* sensor = nullptr;

    void SetUp() override {
        GameplayTest::SetUp();
        auto& object = engine::GameObject::Create("Monster");
        object.SetActive(false);
        object.transform().SetPosition({0, 0, 10});
        body = &object.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetFreezeRotation(true);
        object.AddComponent<engine::SphereCollider>();
        sensor = &object.AddComponent<engine::SphereCollider>();
        sensor->SetTrigger(true);
        sensor->SetRadius(1.2f);
        monster = &object.AddComponent<Monster>();
        monster->rb = body;
        monster->col = sensor;
        object.SetActive(true);
    }

    // A standing character with a solid body the sensor can touch.
    BallHolder& Victim(const std::string& name, engine::Vector3 at) {
        BallHolder& h = Character(name, at);
        h.gameObject().AddComponent<engine::CapsuleCollider>();
        return h;
    }

    // Up to the first chase: appearance (1.5 s) and the wait before chasing (0.5 s).
    void Release() {
        monster->GameStarted();
        Monster::InitializeGameplay();
        Frames(130);
        ASSERT_TRUE(monster->IsChasing());
    }
    engine::Collider& ColliderOf(BallHolder& h) {
        return *h.gameObject().GetComponent<engine::Collider>();
    }
};

TEST_F(MonsterTest, RisesThenChasesAndKillsWhoItTouches) {
    BallHolder& victim = Victim("Victim", {0, 0, 4});
    monster->target = &victim.transform();
    EXPECT_EQ(monster->transform().position().y, -2.0f);  // below the ground until released
    Release();
    EXPECT_TRUE(monster->IsPlaying());
    EXPECT_NEAR(monster->transform().localScale().x, 1.0f, 1e-5f);
    // The chase force pulls it onto the victim through the physics world.
    for (int i = 0; i < 600 && victim.killable->IsAlive(); ++i) Frames(1);
    EXPECT_FALSE(victim.killable->IsAlive());
    EXPECT_FALSE(monster->IsChasing()) << "rests after a kill";
    int back = 0;
    while (!monster->IsChasing() && back < 400) {
        Frames(1);
        ++back;
    }
    EXPECT_TRUE(monster->IsChasing());
    EXPECT_NEAR(back, 120, 2) << "timeToStartChasingAgain is 2 s";
}

TEST_F(MonsterTest, TouchKillsByTheTunablesAndNeverWhileResting) {
    // {only characters with the ball, victim holds the ball, invulnerable, dies, chase stops}
    const struct {
        bool onlyWithBall, hasBall, invulnerable, dies, stops;
    } cases[] = {
        {false, false, false, true, true},
        {true, false, false, false, false},
        {true, true, false, true, true},
        {false, false, true, false, true},
    };
    Release();
    Ball& ball = MakeBall();
    for (const auto& c : cases) {
        tunables->onlyKillCharactersWithBall = c.onlyWithBall;
        BallHolder& victim = Victim("Victim", {20, 0, 20});
        victim.killable->SetInvulnerable(c.invulnerable);
        if (c.hasBall) victim.SetBall(&ball);
        monster->StartChase();
        monster->OnTriggerEnter(ColliderOf(victim));
        EXPECT_EQ(!victim.killable->IsAlive(), c.dies) << c.onlyWithBall << c.hasBall;
        EXPECT_EQ(!monster->IsChasing(), c.stops) << c.onlyWithBall << c.hasBall;
        // While resting the sensor is off and contacts do nothing.
        if (c.stops) {
            BallHolder& second = Victim("Second", {22, 0, 20});
            monster->OnTriggerEnter(ColliderOf(second));
            EXPECT_TRUE(second.killable->IsAlive());
            EXPECT_FALSE(sensor->enabled());
        }
        victim.SetBall(nullptr);
    }
}

TEST_F(MonsterTest, ACharacterStillInsideTheSensorWhenTheRestEndsIsTouchedAgain) {
    // A touched invulnerable character stops the monster; it stays inside the sensor through the
    // rest and is no longer invulnerable when the chase comes back. The sensor goes off during
    // the rest and on again with the chase, which is a new touch: without it the two would stand
    // together for ever.
    BallHolder& victim = Victim("Victim", {0, 0, 10.3f});
    victim.killable->SetInvulnerable(true);
    monster->target = &victim.transform();
    monster->GameStarted();
    Monster::InitializeGameplay();
    // Up to the first chase (2 s), which touches it at once and stops.
    for (int i = 0; i < 200 && !(monster->IsPlaying() && !monster->IsChasing()); ++i) Frames(1);
    ASSERT_TRUE(monster->IsPlaying());
    ASSERT_FALSE(monster->IsChasing()) << "the first touch stops it";
    EXPECT_TRUE(victim.killable->IsAlive());
    victim.killable->SetInvulnerable(false);
    for (int i = 0; i < 200 && victim.killable->IsAlive(); ++i) Frames(1);
    EXPECT_FALSE(victim.killable->IsAlive());
}

TEST_F(MonsterTest, PassMakesItLeapTowardTheReceiverButNeverAlongNothing) {
    Release();
    BallHolder& shooter = Victim("Shooter", {5, 0, 10});
    BallHolder& receiver = Victim("Receiver", {0, 0, 20});
    // A negative power leaps at the slowest speed, toward the receiver.
    monster->Jump(&receiver, -0.5f);
    const engine::Vector3 v = body->velocity();
    EXPECT_NEAR(glm::length(v), 5.0f, 1e-3f);
    EXPECT_GT(v.z, 0.0f);
    // A receiver standing exactly on the monster gives no direction: the velocity stays.
    receiver.transform().SetPosition(monster->transform().position());
    monster->Jump(&receiver, 1.0f);
    EXPECT_EQ(body->velocity(), v);
    (void)shooter;
}

TEST_F(MonsterTest, BossLevelShowsTheBossBodyAtTheTunedSize) {
    auto& normal = engine::GameObject::Create("Normal", monster->transform());
    auto& boss = engine::GameObject::Create("Boss", monster->transform());
    monster->containerNormal = &normal;
    monster->containerBoss = &boss;
    for (const bool isBoss : {true, false}) {
        GameplayEvents::SetBossLevel(isBoss);
        engine::LogCapture log;
        monster->GameStarted();
        EXPECT_TRUE(log.Contains(isBoss ? "SetBoss: True" : "SetBoss: False"));
        EXPECT_EQ(boss.activeSelf(), isBoss);
        EXPECT_EQ(normal.activeSelf(), !isBoss);
        EXPECT_EQ(monster->FinalScale(), engine::Vector3(isBoss ? 2.0f : 1.0f));
    }
}

TEST_F(MonsterTest, RampTimeOfZeroIsAContentError) {
    for (const char* bad :
         {R"({"timeToReachMaxAddedValues": 0})", R"({"playerChasingTimerMultiplier": 0})"}) {
        EXPECT_THROW(ReadFields(*monster, bad), engine::GameError) << bad;
    }
}

}  // namespace
