// The object pools: parking and taking out, limits, unknown keys, handlers that change their
// mind, weak records of handed-out objects, and the quick pool's bookkeeping.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentBoot.h"
#include "engine/content/Prefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/toolkit/pool/GameObjectPoolController.h"
#include "game/toolkit/pool/IndexedPooler.h"
#include "game/toolkit/pool/PoolSetup.h"
#include "game/toolkit/pool/QuickPooler.h"
#include "game/toolkit/pool/SelfPoolable.h"
#include "game/toolkit/pool/SetPooler.h"
#include "game/toolkit/pool/StringKeyedPooler.h"
#include "tests/support/AssetFactory.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

using engine::GameObject;
using Pooling::Poolers::SetPooler;
using Pool = GameObjectPoolController;

namespace {

// The members are built before the constructor body, so an engine exists when the content starts,
// and the temporary folder outlives the engine because members are destroyed in reverse order.
class PoolTest : public ::testing::Test {
protected:
    testsupport::QuietConsole quiet_;
    // Both prefab files must be on disk before ContentBoot starts on the folder. Only Tomb carries
    // a Poolable.
    PoolTest() {
        RegisterPoolTypes();
        testsupport::WritePrefab(temp_.Path(), "Tomb", R"([ { "type": "Poolable" } ])");
        testsupport::WritePrefab(temp_.Path(), "Spark");
        engine::ContentBoot::Start(temp_.Path());
    }
    static GameObject& Tomb() { return engine::Prefabs::Template("Tomb"); }
    // Destroyed objects go away at the end of a frame, so tests step once between destroying
    // something and checking that it is gone.
    void Frame() { engine_.Step(1.0f / 60.0f); }

    // The host stays inactive until every field is set, because switching it on is what registers
    // the pool under its key. A bad limit therefore throws out of the last SetActive here.
    SetPooler& MakeSetPooler(const std::string& key, int maxCount = INT_MAX, int prepopulate = 0) {
        GameObject& host = GameObject::Create("Pooler");
        host.SetActive(false);
        SetPooler& pooler = host.AddComponent<SetPooler>();
        pooler.key = key;
        pooler.prefab = &Tomb();
        pooler.maxCount = maxCount;
        pooler.prepopulate = prepopulate;
        host.SetActive(true);
        return pooler;
    }

    TempFolder temp_;
    engine::Engine engine_;
    engine::LogCapture log_;
};

TEST_F(PoolTest, EmptyPoolMakesParksAndHandsOutOneObjectInTheSameCall) {
    // Nothing is made ahead (the third argument is 0), so the first Dequeue has to make its own
    // object.
    ASSERT_TRUE(Pool::AddEntry("Tomb", &Tomb(), 0, 10));
    EXPECT_TRUE(log_.Contains("<color=cyan> Added Entry:Tomb</color>"));
    Poolable* p = Pool::Dequeue("Tomb");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->IsPooled());
    EXPECT_FALSE(p->gameObject().activeSelf());  // the caller switches it on
    EXPECT_EQ(p->transform().parent(), nullptr);
    // The holder was renamed before the object left it.
    EXPECT_EQ(Pool::PoolParent("Tomb")->GetName(), "Pool:Tomb [1]");
    // With no parent of its own the object is still in the DontDestroyOnLoad scene, so leaving the
    // holder does not move it into the level.
    EXPECT_EQ(&p->gameObject().scene(), &engine::SceneManager::DontDestroyOnLoadScene());

    p->gameObject().SetActive(true);
    Pool::Enqueue(p);
    EXPECT_TRUE(p->IsPooled());
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(p->transform().parent(), &Pool::PoolParent("Tomb")->transform());
    EXPECT_EQ(Pool::Dequeue("Tomb"), p);  // reused, not made again
}

// The limit bounds parked objects, not those handed out. With a limit of 2, three can be out at
// once; on return the first two are parked and the third is destroyed.
TEST_F(PoolTest, BeyondMaxCountTheObjectIsDestroyed) {
    Pool::AddEntry("Tomb", &Tomb(), 0, 2);
    Poolable* out[3] = {Pool::Dequeue("Tomb"), Pool::Dequeue("Tomb"), Pool::Dequeue("Tomb")};
    // The Ref turns empty once its object is destroyed, while the raw pointer in the array would
    // dangle after the frame.
    engine::Ref<Poolable> third = out[2];
    for (Poolable* p : out) Pool::Enqueue(p);
    EXPECT_TRUE(log_.Contains("Destroyed from pool"));
    Frame();
    EXPECT_FALSE(third);
    EXPECT_EQ(Pool::Entry("Tomb")->pool.size(), 2u);
}

// A refused limit must leave no trace: AddEntry creates no entry, and SetMaxCount keeps the
// earlier limit of 3.
TEST_F(PoolTest, LimitsBelowOneAreContentErrors) {
    for (int bad : {0, -1}) {
        EXPECT_THROW(Pool::AddEntry("Tomb", &Tomb(), 0, bad), engine::GameError) << bad;
        EXPECT_FALSE(Pool::HasEntry("Tomb"));
    }
    Pool::AddEntry("Tomb", &Tomb(), 0, 3);
    EXPECT_THROW(Pool::SetMaxCount("Tomb", 0), engine::GameError);
    EXPECT_EQ(Pool::Entry("Tomb")->maxCount, 3);
    // A scene pooler with a bad limit fails when it registers, naming the pool.
    EXPECT_THAT(testsupport::ErrorOf([&] { MakeSetPooler("Graves", 0); }),
                testing::HasSubstr("\"Graves\""));
}

TEST_F(PoolTest, TemplatesMustBePrefabs) {
    GameObject& sceneObject = GameObject::Create("Tomb in a level");
    EXPECT_THROW(Pool::AddEntry("Level", &sceneObject, 0, 5), engine::GameError);
    EXPECT_THROW(Pool::AddEntry("None", nullptr, 0, 5), engine::GameError);
    EXPECT_FALSE(Pool::HasEntry("Level"));
    // A known key keeps its pool: template and limit stay.
    Pool::AddEntry("Tomb", &Tomb(), 0, 4);
    // A second registration is no error. It returns false and its own template and limit are
    // dropped, which lets several poolers share one key.
    EXPECT_FALSE(Pool::AddEntry("Tomb", &engine::Prefabs::Template("Spark"), 0, 9));
    EXPECT_EQ(Pool::Entry("Tomb")->maxCount, 4);
}

TEST_F(PoolTest, UnknownKeysGiveNothingAndNeverCrashACaller) {
    Pool::AddEntry("Tomb", &Tomb(), 0, 4);
    EXPECT_EQ(Pool::Dequeue("Ghost"), nullptr);
    // The log lists the keys that do exist, to help find a misspelt one.
    EXPECT_TRUE(log_.Contains("KEY: Tomb"));

    SetPooler& pooler = MakeSetPooler("Tomb");
    // The pooler registered properly under Tomb, so only its later lookups fail. Each way of
    // taking an object out must pass the null on instead of using it.
    pooler.key = "Ghost";  // as if the pool had been cleared under it
    EXPECT_EQ(pooler.Dequeue(), nullptr);
    EXPECT_EQ(pooler.DequeueAt(&GameObject::Create("Spot").transform(), true), nullptr);
    EXPECT_EQ(pooler.DequeueScript<Poolable>(), nullptr);
    EXPECT_TRUE(pooler.Collection().empty());

    // Parking an object of an unknown key, or one already parked, changes nothing.
    GameObject& stray = GameObject::Create("Stray");
    Poolable& strayPoolable = stray.AddComponent<Poolable>();
    // This Poolable never came from a pool, so Enqueue finds no entry to park it in and must leave
    // it active and unflagged.
    Pool::Enqueue(&strayPoolable);
    EXPECT_TRUE(stray.activeSelf());
    EXPECT_FALSE(strayPoolable.IsPooled());
    Pool::Enqueue(nullptr);
}

// The handler runs inside Enqueue and calls back into the same pool. Enqueue therefore has to look
// at the pooled flag again after raising the event; otherwise it would switch off and reparent an
// object that already has a new user.
TEST_F(PoolTest, AnEnqueueHandlerThatTakesTheObjectBackIsRespected) {
    Pool::AddEntry("Tomb", &Tomb(), 0, 4);
    Poolable* p = Pool::Dequeue("Tomb");
    p->gameObject().SetActive(true);
    GameObject& keeper = GameObject::Create("Keeper");
    int dequeues = 0;
    p->OnDequeue.Subscribe([&] { ++dequeues; });
    const auto token = p->OnEnqueue.Subscribe([&] {
        EXPECT_TRUE(p->gameObject().activeSelf());  // raised while still active
        // Getting p back rather than a new object shows that it is already in the queue when the
        // event is raised.
        EXPECT_EQ(Pool::Dequeue("Tomb"), p);
        p->transform().SetParent(&keeper.transform());
    });
    Pool::Enqueue(p);
    EXPECT_EQ(dequeues, 1);
    EXPECT_FALSE(p->IsPooled());
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(p->transform().parent(), &keeper.transform());
    EXPECT_TRUE(Pool::Entry("Tomb")->pool.empty());

    // A handler that only clears the flag also keeps the object out, and out of the queue.
    p->OnEnqueue.Unsubscribe(token);
    // No Dequeue takes the object out this time, so Enqueue itself must remove it from the queue
    // when it finds the flag cleared.
    const auto clear = p->OnEnqueue.Subscribe([&] { p->SetIsPooled(false); });
    Pool::Enqueue(p);
    EXPECT_TRUE(Pool::Entry("Tomb")->pool.empty());
    EXPECT_TRUE(p->gameObject().activeSelf());
    p->OnEnqueue.Unsubscribe(clear);
}

// A parked object that dies leaves its pool's queue, and one whose pool is already cleared must
// not create the entry again while looking for it.
TEST_F(PoolTest, DestroyingParkedObjectsNeverBringsAPoolBack) {
    Pool::AddEntry("Tomb", &Tomb(), 3, 5);
    ASSERT_EQ(Pool::Entry("Tomb")->pool.size(), 3u);
    // The middle one of three is destroyed, so the queue must drop exactly that object and keep
    // its neighbours.
    engine::Destroy(Pool::Entry("Tomb")->pool[1]->gameObject());
    Frame();
    EXPECT_EQ(Pool::Entry("Tomb")->pool.size(), 2u);

    Pool::ClearEntry("Tomb");  // destroys the rest at the end of the frame
    Frame();
    EXPECT_FALSE(Pool::HasEntry("Tomb"));
    // An object of the cleared key that is still out is destroyed later: still no pool.
    Pool::AddEntry("Tomb", &Tomb(), 0, 5);
    Poolable* out = Pool::Dequeue("Tomb");
    // Clearing the entry does not take the handed-out object with it, so the pointer is still good
    // for the Destroy that follows.
    Pool::ClearEntry("Tomb");
    engine::Destroy(out->gameObject());
    Frame();
    EXPECT_FALSE(Pool::HasEntry("Tomb"));
}

TEST_F(PoolTest, ParticleTemplatesRegisterThemselvesWithOneObjectAndALimitOf100) {
    Poolable* spark = Tomb().GetComponent<Poolable>();
    // Dequeue is given a template here instead of a key. With no entry yet, it registers one under
    // the template's name, with a limit of 100, and then hands out an object.
    Poolable* first = Pool::Dequeue(spark);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Pool::HasEntry("Tomb"));
    EXPECT_EQ(Pool::Entry("Tomb")->maxCount, 100);
    // The cast names the overload that takes a template; a null template yields null and no error.
    EXPECT_EQ(Pool::Dequeue(static_cast<Poolable*>(nullptr)), nullptr);
}

// The pooler records what it handed out, in that order, without keeping the objects alive.
TEST_F(PoolTest, SetPoolerKeepsWeakRecordsInOrderAndParksThemAll) {
    SetPooler& pooler = MakeSetPooler("Tomb", 10, 1);
    GameObject& spot = GameObject::Create("Spot");
    spot.transform().SetLocalPosition({4, 0, 4});
    // The second argument asks for the object to be switched on, and it takes the world position
    // of the spot.
    Poolable* a = pooler.DequeueAt(&spot.transform(), true);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->gameObject().activeInHierarchy());
    EXPECT_EQ(a->transform().position(), engine::Vector3(4, 0, 4));
    Poolable* b = pooler.Dequeue();
    Poolable* c = pooler.Dequeue();
    EXPECT_EQ(pooler.Collection(), (std::vector<Poolable*>{a, b, c}));

    engine::Destroy(b->gameObject());  // destroyed while out: drops from the record
    Frame();
    EXPECT_EQ(pooler.Collection(), (std::vector<Poolable*>{a, c}));

    // Emptying the log first makes the check below speak for EnqueueAll alone: it must find each
    // object in its record, so it gives no warning.
    log_.Clear();
    pooler.EnqueueAll();
    EXPECT_TRUE(pooler.Collection().empty());
    EXPECT_TRUE(a->IsPooled() && c->IsPooled());
    EXPECT_FALSE(log_.Contains("Doesnt contains item"));

    // An object it did not hand out is still parked, with a warning.
    Poolable* foreign = Pool::Dequeue("Tomb");
    pooler.Enqueue(foreign);
    EXPECT_TRUE(foreign->IsPooled());
    EXPECT_TRUE(log_.Contains("Doesnt contains item Tomb key:Tomb"));
}

TEST_F(PoolTest, IndexedAndKeyedPoolersTrackWhatTheyHandedOut) {
    GameObject& host = GameObject::Create("Hosts");
    host.SetActive(false);
    auto& indexed = host.AddComponent<IndexedPooler>();
    indexed.prefab = &Tomb();
    indexed.key = "Tomb";
    auto& keyed = host.AddComponent<StringKeyedPooler>();
    keyed.prefab = &Tomb();
    keyed.key = "Tomb";  // the same pool: the second registration keeps the first
    host.SetActive(true);

    std::vector<int> removedAt;
    // The event carries the index the object had in the record, 0 for the first one returned.
    indexed.willEnqueueAtIndex.Subscribe([&](Poolable&, int i) { removedAt.push_back(i); });
    Poolable* first = indexed.Dequeue();
    Poolable* second = indexed.Dequeue();
    indexed.Enqueue(first);
    EXPECT_EQ(indexed.GetItem(0), second);  // moved down one index
    EXPECT_EQ(indexed.GetItem(5), nullptr);
    // An index out of range does nothing and raises no event, so the list of removed indexes keeps
    // its single entry.
    indexed.EnqueueByIndex(-1);
    EXPECT_EQ(removedAt, std::vector<int>{0});

    Poolable* red = keyed.DequeueByKey("red");
    // A key that already has an object out gets the same one again, not a second.
    EXPECT_EQ(keyed.DequeueByKey("red"), red);
    EXPECT_TRUE(keyed.HasKey("red"));
    EXPECT_EQ(keyed.GetItem("blue"), nullptr);
    keyed.EnqueueAll();
    EXPECT_FALSE(keyed.HasKey("red"));
    EXPECT_TRUE(red->IsPooled());
}

TEST_F(PoolTest, QuickPoolerIgnoresDuplicateAndForeignReturns) {
    GameObject& host = GameObject::Create("Quick");
    host.SetActive(false);
    QuickPooler& quick = host.AddComponent<QuickPooler>();
    quick.prefab = &Tomb();
    quick.prepopulate = 2;
    host.SetActive(true);
    EXPECT_EQ(quick.AvailableCount(), 2);

    // The first two come from the prepopulated pair; the third finds none available, which brings
    // the element count to 3.
    Poolable* a = quick.Dequeue();
    Poolable* b = quick.Dequeue();
    Poolable* c = quick.Dequeue();  // made new
    EXPECT_EQ(quick.ElementCount(), 3);
    EXPECT_NE(a, b);
    quick.Enqueue(a);
    quick.Enqueue(a);  // twice: ignored
    GameObject& other = GameObject::Create("Other");
    quick.Enqueue(&other.AddComponent<Poolable>());  // not this pool's: ignored
    // Only a counts as available. Counting the repeated return as well would give 2, and a could
    // then go to two users at once.
    EXPECT_EQ(quick.AvailableCount(), 1);
    EXPECT_TRUE(other.activeSelf());
    // a is handed out once, not twice.
    EXPECT_EQ(quick.Dequeue(), a);
    // With b and c still out and a just taken, this call has to make a fourth object.
    EXPECT_NE(quick.Dequeue(), a);
    quick.EnqueueAll();
    EXPECT_EQ(quick.UnavailableCount(), 0);
    EXPECT_FALSE(c->gameObject().activeSelf());
    quick.Clear();
    EXPECT_EQ(quick.ElementCount(), 0);
}

// At 60 frames a second the wait of 0.5 s is 30 frames. After 20 frames (0.33 s) the object is
// still out, and after 35 (0.58 s) it is parked. The margins on both sides keep rounding of the
// summed steps from deciding the result.
TEST_F(PoolTest, SelfPoolableParksItsObjectAfterItsWait) {
    Pool::AddEntry("Tomb", &Tomb(), 0, 5);
    Poolable* p = Pool::Dequeue("Tomb");
    SelfPoolable& self = p->gameObject().AddComponent<SelfPoolable>();
    p->gameObject().SetActive(true);
    self.WaitAndPool(0.5f);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(p->IsPooled());
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_TRUE(p->IsPooled());
    EXPECT_FALSE(p->gameObject().activeSelf());
}

}  // namespace
