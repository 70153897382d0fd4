// Trigger contacts: enter, stay and exit reach the components of both sides exactly once,
// also when the body inside is disabled or destroyed (the exit comes at once), through a body
// on a parent and through relays above; planar contacts ignore height and reach only planar
// listeners.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/TriggerRelay.h"
#include "tests/physics/PhysicsTestSupport.h"
#include "tests/render/AllocationCounter.h"

namespace physicstest {
namespace {

using engine::Collider;
using engine::Rigidbody;

// Counts the contacts its object hears, by kind and other object's name.
class Ear final : public engine::Component,
                  public engine::TriggerListener,
                  public engine::PlanarTriggerListener {
public:
    std::vector<std::string> heard;
    std::function<void(const std::string&, Collider&)> action;

    void OnTriggerEnter(Collider& o) override { Hear("enter", o); }
    void OnTriggerStay(Collider& o) override {
        ++stays;
        (void)o;
    }
    void OnTriggerExit(Collider& o) override { Hear("exit", o); }
    void OnPlanarTriggerEnter(Collider& o) override { Hear("planar-enter", o); }
    void OnPlanarTriggerExit(Collider& o) override { Hear("planar-exit", o); }
    int stays = 0;

private:
    void Hear(const std::string& kind, Collider& other) {
        heard.push_back(kind + " " + other.gameObject().GetName());
        if (action) action(kind, other);
    }
};

class TriggerFixture : public PhysicsFixture {
protected:
    // A trigger box at the origin and a ball at x = -3 moving through it at 10 units/s.
    TriggerFixture()
        : zone_(Box("Zone", {0, 0, 0}, {2, 2, 2}, "Triggers", true)),
          ball_(Ball("Ball", {-3, 0, 0})),
          zoneEar_(zone_.AddComponent<Ear>()),
          ballEar_(ball_.AddComponent<Ear>()) {
        ball_.GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    }

    // Steps until the ball is well inside the zone.
    void StepInside() {
        while (ball_.transform().position().x < 0) Steps(1);
        Steps(2);
    }

    GameObject& zone_;
    GameObject& ball_;
    Ear& zoneEar_;
    Ear& ballEar_;
};

TEST_F(TriggerFixture, PassingThroughGivesOneEnterStaysAndOneExitToBothSides) {
    Steps(60);  // from x = -3 to x = 9
    EXPECT_EQ(zoneEar_.heard, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballEar_.heard, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    EXPECT_GT(zoneEar_.stays, 5);
    EXPECT_EQ(zoneEar_.stays, ballEar_.stays);
    // The trigger did not slow the ball down.
    EXPECT_NEAR(ball_.GetComponent<Rigidbody>()->velocity().x, 10.0f, 1e-4f);
}

TEST_F(TriggerFixture, StepsWithLastingContactsAllocateNothing) {
    StepInside();
    ball_.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    Ball("Second", {0.5f, 0, 0}).AddComponent<Ear>();
    Steps(3);
    const int before = zoneEar_.stays;
    render_test::AllocationCounter counter;
    Steps(30);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(zoneEar_.stays, before + 60) << "both balls stay inside at every step";
}

TEST_F(TriggerFixture, LeavingTheWorldInsideATriggerEndsTheContactOnce) {
    struct Case {
        const char* name;
        std::function<void(GameObject& ball)> leave;
        bool destroyed;
    };
    const std::vector<Case> cases = {
        {"deactivate", [](GameObject& b) { b.SetActive(false); }, false},
        {"disable collider", [](GameObject& b) { b.GetComponent<Collider>()->SetEnabled(false); },
         false},
        {"destroy", [](GameObject& b) { engine::Destroy(b); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& ball = Ball("Runner", {-3, 0, 0});
        ball.GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
        zoneEar_.heard.clear();
        while (ball.transform().position().x < 0) Steps(1);
        Steps(2);
        c.leave(ball);
        if (!c.destroyed) {  // at once, while the collider still exists
            EXPECT_EQ(zoneEar_.heard.back(), "exit Runner");
        }
        Steps(5);
        std::vector<std::string> runner;
        for (const auto& h : zoneEar_.heard) {
            if (h.ends_with("Runner")) runner.push_back(h);
        }
        EXPECT_EQ(runner, (std::vector<std::string>{"enter Runner", "exit Runner"}));
        if (!c.destroyed) engine::DestroyImmediate(ball);
    }
}

TEST_F(TriggerFixture, DestroyingTheOtherSideFromAnEnterHandlerStillEndsItOnce) {
    zoneEar_.action = [](const std::string& kind, Collider& other) {
        if (kind == "enter") engine::Destroy(other.gameObject());
    };
    Steps(40);
    EXPECT_EQ(zoneEar_.heard, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(engine::Physics::World().TriggerPairCount(), 0);
}

TEST_F(TriggerFixture, DisablingTheTriggerItselfEndsTheContactForTheOtherSide) {
    StepInside();
    zone_.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(ballEar_.heard, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    zone_.GetComponent<Collider>()->SetEnabled(true);
    Steps(2);  // still inside: a new contact
    EXPECT_EQ(ballEar_.heard.back(), "enter Zone");
}

TEST_F(PhysicsFixture, ContactsOfAChildColliderReachTheBodyObjectAndRelaysAbove) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, "Triggers", true);
    GameObject& top = GameObject::Create("Top");
    auto& relay = top.AddComponent<engine::TriggerRelay>();
    std::vector<std::string> relayed;
    relay.onEnter.Subscribe(
        [&](Collider& c) { relayed.push_back("enter " + c.gameObject().GetName()); });
    relay.onExit.Subscribe(
        [&](Collider& c) { relayed.push_back("exit " + c.gameObject().GetName()); });
    GameObject& character = GameObject::Create("Character", top.transform());
    character.transform().SetPosition({-3, 0, 0});
    auto& rb = character.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    auto& ear = character.AddComponent<Ear>();
    GameObject& foot = GameObject::Create("Foot", character.transform());
    foot.transform().SetLocalPosition({0, -0.5f, 0});
    foot.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    rb.SetVelocity({10, 0, 0});
    Steps(60);
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    EXPECT_EQ(relayed, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

TEST_F(PhysicsFixture, PlanarContactsIgnoreHeightAndReachOnlyPlanarListeners) {
    GameObject& marker = Box("Marker", {0, 0, 0}, {2, 2, 2}, "Default", true);
    marker.GetComponent<Collider>()->SetPlanar(true);
    auto& markerEar = marker.AddComponent<Ear>();
    GameObject& ball = Ball("Flyer", {-3, 40, 0});  // far above: height does not count
    ball.GetComponent<Collider>()->SetPlanar(true);
    GameObject& solid = Ball("Solid", {-3, 0, 1.5f});  // not planar: never a planar contact
    solid.GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    ball.GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    Steps(60);
    EXPECT_EQ(markerEar.heard,
              (std::vector<std::string>{"planar-enter Flyer", "planar-exit Flyer"}));
    EXPECT_EQ(markerEar.stays, 0);
    // Planar colliders push nothing and queries do not see them.
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().x, 10.0f, 1e-4f);
    EXPECT_FALSE(engine::Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 4.0f));
}

}  // namespace
}  // namespace physicstest
