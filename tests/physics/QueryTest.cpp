// Queries: sphere overlaps into the caller's buffer (capped, by mask, triggers optional, no
// allocation) and ray casts by mask with the hit point, normal, distance and collider, also on
// a body made of several colliders.
#include <array>
#include <cmath>
#include <limits>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "tests/physics/PhysicsTestSupport.h"
#include "tests/render/AllocationCounter.h"

namespace physicstest {
namespace {

using engine::Collider;
using engine::LayerMask;
using engine::Physics;
using engine::RaycastHit;

TEST_F(PhysicsFixture, OverlapFillsTheCallersBufferUpToItsSizeOnTheMaskOnly) {
    // The centres run from x = -2.5 to 2.5, one unit apart, so balls of radius 0.3 never touch and
    // each counts once.
    for (int i = 0; i < 6; ++i)
        Ball("C" + std::to_string(i), {float(i) - 2.5f, 0, 0}, 0.3f, "Characters");
    Box("Wall", {0, 0, 1}, {4, 2, 0.2f}, "Obstacles");
    Box("Zone", {0, 0, -1}, {1, 1, 1}, "Triggers", true);
    Ball("Far", {30, 0, 0}, 0.3f, "Characters");
    Steps(1);

    std::array<Collider*, 4> small{};
    std::array<Collider*, 20> big{};
    struct Case {
        const char* what;
        // The span carries its array's size, and that is the cap: 4 for small, 20 for big.
        std::span<Collider*> buffer;
        LayerMask mask;
        engine::QueryTriggers triggers;
        float radius;
        int expected;
    };
    // Everything within radius 5 is six balls, the wall and the zone, 8 in all, or 7 without the
    // trigger; Far, at x = 30, is out of reach. The wall's near face is at z = 1 - 0.1 = 0.9, so
    // radius 0.85 just misses it.
    const Case cases[] = {
        {"capped", small, LayerMask::Of({"Characters"}), engine::QueryTriggers::Collide, 5, 4},
        {"all characters", big, LayerMask::Of({"Characters"}), engine::QueryTriggers::Collide, 5,
         6},
        {"everything", big, LayerMask::Everything(), engine::QueryTriggers::Collide, 5, 8},
        {"no triggers", big, LayerMask::Everything(), engine::QueryTriggers::Ignore, 5, 7},
        {"obstacles", big, LayerMask::Of({"Obstacles"}), engine::QueryTriggers::Collide, 5, 1},
        {"edge not reached", big, LayerMask::Of({"Obstacles"}), engine::QueryTriggers::Collide,
         0.85f, 0},
        {"nothing", big, LayerMask::Nothing(), engine::QueryTriggers::Collide, 5, 0},
        {"zero radius inside", big, LayerMask::Of({"Characters"}), engine::QueryTriggers::Collide,
         0, 1},
    };
    for (const Case& c : cases) {
        // A zero radius tests a single point. The origin lies in the gap between two balls, so
        // that case uses x = -0.5, the centre of ball C2.
        const Vector3 center = c.radius == 0 ? Vector3(-0.5f, 0, 0) : Vector3(0, 0, 0);
        const int n =
            Physics::OverlapSphereNonAlloc(center, c.radius, c.buffer, c.mask, c.triggers);
        EXPECT_EQ(n, c.expected) << c.what;
        // The cases share big, so entries from n onward may be left from an earlier search; only
        // the first n belong to this one.
        for (int i = 0; i < n; ++i) {
            ASSERT_NE(c.buffer[i], nullptr) << c.what;
            EXPECT_TRUE(c.mask.Contains(c.buffer[i]->layer())) << c.what;
        }
    }

    // Guards: a non-finite centre or radius finds nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({nan, 0, 0}, 5, big), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, nan, big), 0);
    // A negative radius is refused, unlike zero, which is a valid search and finds one ball in the
    // table above.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, -1, big), 0);

    // Searching again and again allocates nothing.
    const LayerMask characters = LayerMask::Of({"Characters"});
    (void)characters.value();
    // Counting starts only after value() has been called once, so work done in turning the layer
    // names into bits stays out of the count.
    render_test::AllocationCounter counter;
    int total = 0;
    for (int i = 0; i < 100; ++i)
        total += Physics::OverlapSphereNonAlloc({0, 0, 0}, 5, big, characters);
    EXPECT_EQ(counter.Count(), 0u);
    // 100 searches with 6 balls each: this proves the loop really searched, since a call that gave
    // up early would allocate nothing either.
    EXPECT_EQ(total, 600);
}

TEST_F(PhysicsFixture, RayHitsTheClosestColliderOnTheMask) {
    Box("Wall", {0, 0, 5}, {4, 2, 1}, "Obstacles");
    GameObject& target = Ball("Target", {0, 0, 10}, 0.5f, "Characters");
    Box("Zone", {0, 0, 2}, {1, 1, 1}, "Triggers", true);
    Steps(1);

    struct Case {
        const char* what;
        LayerMask mask;
        engine::QueryTriggers triggers;
        float maxDistance;
        const char* hitName;  // null: no hit
        float distance;
    };
    // Distances run to the near face: wall 5 - 0.5 = 4.5, zone 2 - 0.5 = 1.5, target 10 - 0.5 =
    // 9.5. A limit of 9 therefore stops short of the target.
    const Case cases[] = {
        {"wall first", LayerMask::Everything(), engine::QueryTriggers::Ignore, 100, "Wall", 4.5f},
        {"trigger first", LayerMask::Everything(), engine::QueryTriggers::Collide, 100, "Zone",
         1.5f},
        {"through the wall", LayerMask::Of({"Characters"}), engine::QueryTriggers::Collide, 100,
         "Target", 9.5f},
        {"too short", LayerMask::Of({"Characters"}), engine::QueryTriggers::Collide, 9, nullptr, 0},
        {"ground only", LayerMask::Of({"Ground"}), engine::QueryTriggers::Collide, 100, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must still come out in world units, 4.5
        // for the wall and not 2.25. The ray starts at the origin along z, so the hit point's z
        // equals the distance.
        const bool any =
            Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(any, c.hitName != nullptr) << c.what;
        // The fields of hit are read only after a hit; on a miss, collider may not point to
        // anything.
        if (!any) continue;
        EXPECT_EQ(hit.collider->gameObject().GetName(), c.hitName) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.what;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::Of({"Characters"})));
    EXPECT_EQ(hit.rigidbody(), target.GetComponent<engine::Rigidbody>());

    // A zero or non-finite ray hits nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, nan, 1}, hit));
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsFixture, QueriesNameThePartOfABodyMadeOfSeveralColliders) {
    GameObject& body = GameObject::Create("Body");
    auto& rb = body.AddComponent<engine::Rigidbody>();
    rb.SetUseGravity(false);
    auto& torso = body.AddComponent<engine::CapsuleCollider>();
    torso.SetLayer("Characters");
    GameObject& hand = GameObject::Create("Hand", body.transform());
    hand.transform().SetLocalPosition({3, 0, 0});
    auto& handBox = hand.AddComponent<engine::BoxCollider>();
    // Each collider has its own layer even on a shared body, so a mask can pick the hand without
    // the torso.
    handBox.SetLayer("Obstacles");
    Steps(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 0, -5}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider, &handBox);
    // The hand has no Rigidbody of its own; its collider belongs to the body on the parent.
    EXPECT_EQ(hit.rigidbody(), &rb);
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider, &torso);
    // By mask: the hand's layer alone.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 10, LayerMask::Of({"Obstacles"})));
    std::array<Collider*, 4> found{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 0.2f, found), 1);
    EXPECT_EQ(found[0], &handBox);
    // The parts move with the body.
    rb.SetVelocity({0, 0, 10});
    // Ten steps at 10 units/s cover 10 * 0.02 * 10 = 2 along z, which puts the hand's near face at
    // 1.5.
    Steps(10);
    ASSERT_TRUE(Physics::Raycast({3, 0, -5}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider, &handBox);
    EXPECT_NEAR(hit.point.z, 2.0f - 0.5f, 1e-3f);
}

}  // namespace
}  // namespace physicstest
