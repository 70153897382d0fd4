// Deaths: who hears of a death and in which order, what blocks one, the delayed tomb from its
// pool and its way back there, and the death particles.
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentBoot.h"
#include "engine/content/Prefabs.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "game/gameplay/DeadParticles.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/GameplaySetup.h"
#include "game/gameplay/Tomb.h"
#include "game/toolkit/pool/GameObjectPoolController.h"
#include "game/toolkit/pool/PoolSetup.h"
#include "game/toolkit/pool/SetPooler.h"
#include "tests/gameplay/GameplayTestSupport.h"
#include "tests/support/AssetFactory.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

using namespace gameplay_test;
using Pooling::Poolers::SetPooler;

namespace {

// Kills characters made of a Killable and a BallHolder and checks what follows: the order of the
// death events, the tomb that rises from a pool after a delay, and the removal of a character
// whose response is Destroy. The fixture runs the shared set-up, registers the types and writes
// two small prefabs before it starts the content, from which Pool takes its templates. Deaths are
// announced inside Kill, while tombs and removals need frames, so the tests step time by hand.
class KillableTest : public GameplayTest {
protected:
    testsupport::QuietConsole quiet_;
    void SetUp() override {
        GameplayTest::SetUp();
        RegisterPoolTypes();
        RegisterGameplayTypes();
        testsupport::WritePrefab(temp_.Path(), "Tomb",
                                 R"([ { "type": "Poolable" }, { "type": "Tomb" } ])");
        testsupport::WritePrefab(temp_.Path(), "Burst", R"([ { "type": "Poolable" } ])");
        engine::ContentBoot::Start(temp_.Path());
    }
    // The host is off while the component is added, so prefab is already set when the pooler first
    // becomes active. The name must be one of the prefabs that SetUp wrote.
    SetPooler& Pool(const std::string& prefab) {
        auto& host = engine::GameObject::Create(prefab + "Pool");
        host.SetActive(false);
        auto& pooler = host.AddComponent<SetPooler>();
        pooler.prefab = &engine::Prefabs::Template(prefab);
        host.SetActive(true);
        return pooler;
    }

    TempFolder temp_;
};

TEST_F(KillableTest, OwnListenersHearFirstAndSeeTheCharacterDead) {
    BallHolder& holder = Character("Victim", {0, 0, 0});
    Killable& life = *holder.killable;
    std::vector<std::string> order;
    // The entry stores IsAlive as it is during the callback, so a Killable that announced first
    // and changed its state later would give alive=1 here.
    engine::ScopedSubscription<> own(life.OnDead, [&] {
        order.push_back(std::string("OnDead alive=") + (life.IsAlive() ? "1" : "0"));
    });
    engine::ScopedSubscription<Killable*> any(Killable::OnAnyDead(), [&](Killable* k) {
        EXPECT_EQ(k, &life);
        // The holder's own handler has run: it is out of play already.
        EXPECT_TRUE(BallHolder::Active().empty());
        order.push_back("OnAnyDead");
    });
    life.Kill();
    life.Kill();  // a second death raises nothing
    // Two entries after two Kill calls: the exact comparison checks the order and the ignored
    // second death together.
    EXPECT_EQ(order, (std::vector<std::string>{"OnDead alive=0", "OnAnyDead"}));

    // The subscriptions above are still open, so a death of this character would also fail the
    // check that k is the first victim.
    BallHolder& guarded = Character("Guarded", {2, 0, 0});
    guarded.killable->SetInvulnerable(true);
    order.clear();
    engine::ScopedSubscription<Killable*> any2(Killable::OnAnyDead(),
                                               [&](Killable*) { order.push_back("dead"); });
    guarded.killable->Kill();
    EXPECT_TRUE(guarded.killable->IsAlive());
    EXPECT_TRUE(order.empty());
}

TEST_F(KillableTest, TombRisesAfterItsDelayAndReenablingCancelsIt) {
    SetPooler& tombs = Pool("Tomb");
    SetPooler& bursts = Pool("Burst");
    BallHolder& holder = Character("Victim", {3, 0, 4});
    Killable& life = *holder.killable;
    life.tombPool = &tombs;
    life.timeToShowTomb = 0.5f;
    auto& particles = holder.gameObject().AddComponent<DeadParticles>();
    particles.pool = &bursts;
    int tombEvents = 0;
    engine::ScopedSubscription<> tombSeen(life.OnTombAppear, [&] { ++tombEvents; });

    life.Kill();
    // 20 frames are 0.33 s, short of the 0.5 s delay; the 15 below bring it to 0.58 s, just past
    // it.
    Frames(20);
    EXPECT_TRUE(tombs.Collection().empty());
    Frames(15);
    ASSERT_EQ(tombs.Collection().size(), 1u);
    Poolable* tomb = tombs.Collection()[0];
    EXPECT_TRUE(tomb->gameObject().activeInHierarchy());
    EXPECT_EQ(tomb->transform().position(), engine::Vector3(3, 0, 4));
    EXPECT_EQ(tombEvents, 1);
    ASSERT_EQ(bursts.Collection().size(), 1u);
    EXPECT_TRUE(bursts.Collection()[0]->gameObject().activeInHierarchy());

    // Dead, switched off and on again before the tomb: alive, and the tomb never comes.
    BallHolder& other = Character("Other", {0, 0, 0});
    other.killable->tombPool = &tombs;
    other.killable->timeToShowTomb = 0.5f;
    other.killable->Kill();
    other.gameObject().SetActive(false);
    other.gameObject().SetActive(true);
    EXPECT_TRUE(other.killable->IsAlive());
    // 60 frames are 1 s, twice the delay. Both characters share the tomb pool, so an uncancelled
    // tomb would raise its collection to 2.
    Frames(60);
    EXPECT_EQ(tombs.Collection().size(), 1u);
}

TEST_F(KillableTest, TombsGoBackToTheirPoolWhenTheNextLevelStarts) {
    SetPooler& tombs = Pool("Tomb");
    std::vector<Killable*> lives;
    for (int i = 0; i < 3; ++i) {
        BallHolder& h = Character("C" + std::to_string(i), {float(i), 0, 0});
        h.killable->tombPool = &tombs;
        lives.push_back(h.killable.Get());
    }
    for (Killable* k : lives) k->Kill();
    Frames(2);
    ASSERT_EQ(tombs.Collection().size(), 3u);
    const std::string key = tombs.Collection()[0]->Key();
    GameplayEvents::OnGameplayStart().Invoke();
    // An empty collection would let this loop pass without checking anything, so the pool entry
    // below is also asked for its count of 3.
    for (Poolable* t : tombs.Collection()) {
        EXPECT_TRUE(t->IsPooled());
        EXPECT_FALSE(t->gameObject().activeSelf());
    }
    ASSERT_NE(GameObjectPoolController::Entry(key), nullptr);
    EXPECT_EQ(GameObjectPoolController::Entry(key)->pool.size(), 3u);
    // The next deaths reuse the parked tombs.
    BallHolder& next = Character("Next", {0, 0, 0});
    next.killable->tombPool = &tombs;
    next.killable->Kill();
    Frames(2);
    // One parked tomb was taken out, 3 - 1 = 2; a newly created one would have left 3.
    EXPECT_EQ(GameObjectPoolController::Entry(key)->pool.size(), 2u);
}

TEST_F(KillableTest, DeathResponseOutsideItsThreeKindsIsAContentError) {
    BallHolder& h = Character("C", {0, 0, 0});
    ReadFields(*h.killable, R"({"response": 1})");
    EXPECT_EQ(h.killable->response, Killable::Type::Destroy);
    // The values just outside 0 to 2 at either end. The error text must name the field, so that
    // whoever edits the content can find it.
    for (const char* bad : {R"({"response": 3})", R"({"response": -1})"}) {
        EXPECT_THAT(testsupport::ErrorOf([&] { ReadFields(*h.killable, bad); }),
                    testing::HasSubstr("response"))
            << bad << " was accepted";
    }
}

TEST_F(KillableTest, DestroyResponseRemovesTheCharacterAfterTheAnnouncement) {
    BallHolder& h = Character("C", {0, 0, 0});
    h.killable->response = Killable::Type::Destroy;
    // The Ref turns false once its object is destroyed, so it can still be asked after the frame,
    // when h no longer refers to a live character.
    const engine::Ref<engine::GameObject> object(&h.gameObject());
    bool announced = false;
    engine::ScopedSubscription<Killable*> any(Killable::OnAnyDead(),
                                              [&](Killable*) { announced = true; });
    h.killable->Kill();
    // Checked before a frame runs: listeners are called within Kill, ahead of the removal.
    EXPECT_TRUE(announced);
    Frames(1);
    EXPECT_FALSE(object);
}

}  // namespace
