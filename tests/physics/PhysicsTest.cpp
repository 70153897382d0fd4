// Bodies: the engine's drag law, gravity onto a floor, kinematic bodies that follow their
// Transform, teleports, frozen rotation, and values that are not finite kept out of the world.
#include <cmath>
#include <limits>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Physics;
using engine::Rigidbody;

// The expectations below are computed with this step, while Steps advances by the engine's own
// fixedDeltaTime, so the two must stay equal.
constexpr float kDt = 0.02f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(PhysicsFixture, DragDividesVelocityByOnePlusDragTimesStepEachStep) {
    struct Case {
        float drag;
        int steps;
    };
    // Gravity is off, so drag alone changes the speed. Drag 2 for one step gives 10 / 1.04 =
    // 9.615; drag 30 for three steps gives 10 / 1.6^3 = 2.441, where multiplying by 1 - drag *
    // step would give 0.64.
    for (const Case c : {Case{0, 5}, Case{2, 1}, Case{2, 10}, Case{30, 3}}) {
        GameObject& o = Ball("Ball", {0, 5, 0});
        auto& rb = *o.GetComponent<Rigidbody>();
        rb.SetDrag(c.drag);
        rb.SetVelocity({10, 0, 0});
        Steps(c.steps);
        const float expected = 10.0f * std::pow(1.0f / (1.0f + c.drag * kDt), float(c.steps));
        EXPECT_NEAR(rb.velocity().x, expected, 1e-3f) << "drag " << c.drag;
        // The next case spawns its ball at the same spot, where a ball left behind could touch it
        // and disturb its speed.
        engine::DestroyImmediate(o);
    }
}

TEST_F(PhysicsFixture, ContinuousForceActsForOneStepAndAddsUp) {
    GameObject& o = Ball("Ball", {0, 5, 0});
    auto& rb = *o.GetComponent<Rigidbody>();
    rb.SetMass(2);
    rb.AddForce({4, 0, 0});
    rb.AddForce({4, 0, 0});
    Steps(1);
    // Both forces count and are divided by the mass: 8 / 2 * 0.02 = 0.08. If they outlived the
    // step, the second check would read 0.16.
    EXPECT_NEAR(rb.velocity().x, 8.0f / 2.0f * kDt, 1e-5f);
    Steps(1);  // forces were spent by the step
    EXPECT_NEAR(rb.velocity().x, 8.0f / 2.0f * kDt, 1e-5f);
    // VelocityChange ignores the mass and shows before the next step; divided by mass 2 it would
    // read 1.5.
    rb.AddForce({0, 0, 3}, engine::ForceMode::VelocityChange);
    EXPECT_NEAR(rb.velocity().z, 3.0f, 1e-5f);
}

TEST_F(PhysicsFixture, BodyFallsOntoAFloorAndTheTransformFollows) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& o = Ball("Ball", {0, 3, 0}, 0.5f, "Default", true);
    // The floor's top is at y = 0, so the ball rests with its centre one radius up, at 0.5. 150
    // steps are 3 s, time enough to fall and settle.
    Steps(150);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(o.GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsFixture, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    GameObject& pusher = GameObject::Create("Pusher");
    pusher.transform().SetPosition({-3, 0, 0});
    pusher.AddComponent<Rigidbody>().SetKinematic(true);
    pusher.AddComponent<engine::BoxCollider>();
    GameObject& ball = Ball("Ball", {0, 0, 0});
    for (int i = 0; i < 60; ++i) {
        // Small moves of 0.1 per step make the box sweep into the ball instead of appearing beyond
        // it; 60 of them lead from x = -3 to x = 3.
        pusher.transform().Translate({0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 3.0f, 1e-4f);  // never moved by the world
    EXPECT_GT(ball.transform().position().x, 3.0f);
}

TEST_F(PhysicsFixture, SettingTheTransformTeleportsAndKeepsVelocity) {
    GameObject& o = Ball("Ball", {0, 0, 0});
    auto& rb = *o.GetComponent<Rigidbody>();
    rb.SetVelocity({1, 0, 0});
    Steps(1);
    o.transform().SetPosition({10, 0, 0});
    Steps(1);
    // The step takes over the new position first and then applies the kept velocity: 10 + 1 *
    // 0.02. Carrying on from the old place would give 0.04.
    EXPECT_NEAR(o.transform().position().x, 10.0f + kDt, 1e-4f);
    rb.Teleport({-5, 0, 0});
    EXPECT_NEAR(o.transform().position().x, -5.0f, 1e-6f);
    Steps(1);
    EXPECT_NEAR(o.transform().position().x, -5.0f + kDt, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsFixture, FrozenRotationKeepsABodyUprightWhenHitOffCentre) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // The free run is the control: it shows that the same push does tip the capsule, so the frozen
    // result means something.
    for (const bool freeze : {false, true}) {
        GameObject& o = GameObject::Create("Capsule");
        o.transform().SetPosition({0, 1.0f, 0});
        auto& rb = o.AddComponent<Rigidbody>();
        rb.SetFreezeRotation(freeze);
        o.AddComponent<engine::CapsuleCollider>();
        Steps(2);
        rb.SetAngularVelocity({0, 0, 0});
        rb.AddForce({50, 0, 0}, engine::ForceMode::Impulse);  // friction at the foot tips it
        rb.SetAngularVelocity({0, 0, 5});
        Steps(20);
        // The dot product is the cosine of the tilt: 1 is upright, and 0.999 is about 2.6 degrees.
        const float tilt = std::abs(glm::dot(o.transform().up(), Vector3(0, 1, 0)));
        if (freeze) {
            EXPECT_NEAR(tilt, 1.0f, 1e-5f);
        } else {
            EXPECT_LT(tilt, 0.999f);
        }
        engine::DestroyImmediate(o);
    }
}

TEST_F(PhysicsFixture, ValuesThatAreNotFiniteNeverReachTheWorld) {
    engine::LogCapture log;
    GameObject& o = Ball("Ball", {0, 0, 0});
    auto& rb = *o.GetComponent<Rigidbody>();
    rb.SetVelocity({1, 0, 0});
    rb.SetVelocity({kNaN, 0, 0});
    rb.AddForce({0, kNaN, 0});
    rb.AddForce({std::numeric_limits<float>::infinity(), 0, 0}, engine::ForceMode::Impulse);
    rb.Teleport({kNaN, 0, 0});
    rb.SetAngularVelocity({0, kNaN, 0});
    Steps(1);
    // The refused calls leave the last good state in place: the velocity is still 1, not 0, and
    // the ball has moved 1 * 0.02.
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-6f);
    EXPECT_NEAR(o.transform().position().x, kDt, 1e-5f);

    // A Transform set to NaN from outside is not followed; the body stays where it was.
    o.transform().SetPosition({kNaN, 0, 0});
    Steps(1);
    EXPECT_TRUE(std::isfinite(o.transform().position().x));
    EXPECT_TRUE(log.Contains("non-finite"));

    // Bad sizes and masses are refused too.
    auto& sphere = *o.GetComponent<engine::SphereCollider>();
    // A refused setter keeps the old value: the radius stays at the 0.5 that Ball set, mass and
    // drag at their defaults.
    sphere.SetRadius(0);
    sphere.SetRadius(kNaN);
    EXPECT_EQ(sphere.radius(), 0.5f);
    rb.SetMass(0);
    rb.SetDrag(-1);
    EXPECT_EQ(rb.mass(), 1.0f);
    EXPECT_EQ(rb.drag(), 0.0f);
}

TEST_F(PhysicsFixture, DisabledBodyKeepsItsVelocityAndTheWorldForgetsIt) {
    GameObject& o = Ball("Ball", {0, 0, 0});
    auto& rb = *o.GetComponent<Rigidbody>();
    rb.SetVelocity({2, 0, 0});
    Steps(1);
    auto& world = Physics::World();
    EXPECT_EQ(world.BodyCount(), 1);
    EXPECT_EQ(world.ColliderCount(), 1);
    // Body and collider leave the world inside this call; the counts are read with no step in
    // between.
    o.SetActive(false);
    EXPECT_EQ(world.BodyCount(), 0);
    EXPECT_EQ(world.ColliderCount(), 0);
    // These steps must not move the ball. Only the two active ones count, 2 * 2 * 0.02 = 0.08; all
    // five would give 0.2.
    Steps(3);
    o.SetActive(true);
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(o.transform().position().x, 2 * 2.0f * kDt, 1e-4f);
}

TEST(PhysicsLayersTest, TableFromFileAndItsErrors) {
    engine::Engine e;
    // Layers are numbered in list order from 0, and the second argument names pairs that do not
    // collide, so A and B ignore each other while A still meets A.
    engine::PhysicsLayers::Set({"Default", "A", "B"}, {{"A", "B"}});
    EXPECT_EQ(engine::PhysicsLayers::NameToLayer("B"), 2);
    EXPECT_EQ(engine::PhysicsLayers::NameToLayer("C"), -1);
    EXPECT_FALSE(engine::PhysicsLayers::Collide(1, 2));
    EXPECT_TRUE(engine::PhysicsLayers::Collide(1, 1));
    // A is bit 1 and B is bit 2, so the mask is 2 + 4 = 6.
    EXPECT_EQ(engine::LayerMask::Of({"A", "B"}).value(), 6u);
    EXPECT_THROW((void)engine::LayerMask::Of({"Nope"}).value(), engine::GameError);
    EXPECT_THROW(engine::PhysicsLayers::Set({"A", "A"}), engine::GameError);
    EXPECT_THROW(engine::PhysicsLayers::Set({"A"}, {{"A", "X"}}), engine::GameError);
    EXPECT_THROW(engine::PhysicsLayers::Load("/nonexistent/layers.json"), engine::GameError);
    GameObject& o = GameObject::Create("O");
    auto& box = o.AddComponent<engine::BoxCollider>();
    EXPECT_THROW(box.SetLayer("Nope"), engine::GameError);
}

}  // namespace
}  // namespace physicstest
