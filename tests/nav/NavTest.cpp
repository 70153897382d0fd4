// Navigation on a small arena: a 20 x 20 floor with a 4 x 4 block in the middle (carved) and a
// separate 4 x 4 island. Agents walk around the block, stop at their stopping distance, refuse
// destinations off the mesh, warp, and two runs with the same seed move them identically.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"

namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::Vector3;

void AddBox(GameObject& parent, const char* name, Vector3 pos, Vector3 size, const char* layer) {
    GameObject& o = GameObject::Create(name, parent.transform());
    o.transform().SetPosition(pos);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetLayer(layer);
}

// Distance on the ground plane: the mesh lies a voxel above the floor it was baked from.
float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

class NavFixture : public ::testing::Test {
protected:
    NavFixture() {
        engine::PhysicsLayers::Set({"Default", "Ground", "Obstacles", "Characters"});
        GameObject& level = GameObject::Create("Level");
        AddBox(level, "Floor", {0, -0.5f, 0}, {20, 1, 20}, "Ground");
        AddBox(level, "Block", {0, 1, 0}, {4, 2, 4}, "Obstacles");
        AddBox(level, "Island", {30, -0.5f, 0}, {4, 1, 4}, "Ground");
        auto& surface = level.AddComponent<engine::NavMeshSurface>();
        surface.walkableLayers = engine::LayerMask::Of({"Ground"});
        surface.obstacleLayers = engine::LayerMask::Of({"Obstacles"});
        surface.settings.agentRadius = 0.5f;
        Steps(1);  // the surface starts and bakes
    }

    void Steps(int n) { engine_.StepFrames(n, engine_.time().fixedDeltaTime); }

    static NavMeshAgent& Agent(const char* name, Vector3 at) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        auto& agent = o.AddComponent<NavMeshAgent>();
        agent.SetSpeed(5);
        agent.SetAcceleration(20);
        return agent;
    }

    // Steps until the agent stops moving toward its goal (or `limit` steps).
    int WalkUntilStill(NavMeshAgent& agent, int limit = 500) {
        int n = 0;
        for (; n < limit; ++n) {
            Steps(1);
            if (!agent.pathPending() && n > 5 && glm::length(agent.velocity()) < 0.01f) break;
        }
        return n;
    }

    engine::Engine engine_;
};

TEST_F(NavFixture, BakesTheFloorAndCarvesTheBlockWithTheAgentsRadius) {
    ASSERT_TRUE(NavMesh::World().HasMesh());
    EXPECT_GT(NavMesh::World().PolygonCount(), 0);
    engine::NavMeshHit hit;
    struct Case {
        Vector3 source;
        float radius;
        bool found;
        float distance;  // when found
    };
    const Case cases[] = {
        {{5, 1, 5}, 2, true, 1.0f},   // above the floor: straight down
        {{0, 0, 0}, 1, false, 0},     // inside the block: the mesh is 2.5 away
        {{0, 0, 0}, 3, true, 2.5f},   // ... which a larger radius reaches
        {{15, 0, 0}, 3, false, 0},    // between the floor and the island
        {{30, 0, 0}, 1, true, 0.0f},  // on the island
    };
    for (const Case& c : cases) {
        const bool found = NavMesh::SamplePosition(c.source, hit, c.radius);
        EXPECT_EQ(found, c.found) << c.source.x << "," << c.source.z << " r " << c.radius;
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_NEAR(hit.distance, c.distance, 0.25f);
        } else {
            EXPECT_TRUE(std::isinf(hit.position.x));  // never a point that looks real
        }
    }
    // Area masks: the ground is area 0; a mask without it finds nothing.
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 1, engine::kNavWalkableArea));
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 1, 2));
}

TEST_F(NavFixture, AgentWalksAroundTheBlockAndReachesItsDestination) {
    NavMeshAgent& agent = Agent("Walker", {-6, 0, -0.2f});
    ASSERT_TRUE(agent.SetDestination({6, 0, 0.2f}));
    EXPECT_TRUE(agent.pathPending() || agent.hasPath());
    float closestToBlock = 100;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        const Vector3 p = agent.transform().position();
        closestToBlock = std::min(closestToBlock, std::max(std::abs(p.x), std::abs(p.z)));
        if (i > 5 && glm::length(agent.velocity()) < 0.01f) break;
    }
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), engine::NavPathStatus::Complete);
    EXPECT_NEAR(Flat(agent.transform().position(), Vector3(6, 0, 0.2f)), 0, 0.3f);
    EXPECT_LT(agent.remainingDistance(), 0.3f);
    EXPECT_GE(closestToBlock, 2.3f);  // never through the block
    // It turned to face where it went (+X, roughly).
    EXPECT_GT(agent.transform().forward().x, 0.5f);
}

TEST_F(NavFixture, AgentStopsAtItsStoppingDistance) {
    NavMeshAgent& agent = Agent("Stopper", {-6, 0, -6});
    agent.SetStoppingDistance(3);
    ASSERT_TRUE(agent.SetDestination({6, 0, -6}));
    WalkUntilStill(agent);
    const float left = Flat(agent.transform().position(), Vector3(6, 0, -6));
    EXPECT_GT(left, 1.5f);
    EXPECT_LT(left, 3.2f);
}

TEST_F(NavFixture, AnAgentHeldBackFromItsDestinationStillTurnsToFaceIt) {
    // The destination is where another agent stands, right behind it: the crowd keeps the two
    // apart, so it hardly moves, but it faces the way it is going (a character turning to the
    // one it would pass to).
    NavMeshAgent& other = Agent("Other", {-6, 0, -5.3f});
    NavMeshAgent& agent = Agent("Turner", {-6, 0, -6});
    agent.transform().SetRotation(engine::EulerDegrees({0, 180, 0}));  // facing -Z, away
    Steps(2);
    ASSERT_LT(agent.transform().forward().z, -0.9f);
    for (int i = 0; i < 120; ++i) {
        agent.SetDestination(other.transform().position());
        Steps(1);
    }
    EXPECT_GT(agent.transform().forward().z, 0.7f);
}

TEST_F(NavFixture, DestinationsWithoutMeshNearThemAreInvalidAndTheAgentStays) {
    for (const Vector3 target : {Vector3(60, 0, 60), Vector3(0, 0, 0), Vector3(15, 0, 0)}) {
        NavMeshAgent& agent = Agent("Lost", {-6, 0, -6});
        EXPECT_FALSE(agent.SetDestination(target));
        EXPECT_TRUE(agent.isPathInvalid());
        EXPECT_FALSE(agent.hasPath());
        EXPECT_TRUE(std::isinf(agent.remainingDistance()));
        Steps(20);
        EXPECT_NEAR(Flat(agent.transform().position(), Vector3(-6, 0, -6)), 0, 0.05f);
        engine::DestroyImmediate(agent.gameObject());
    }
    // A reachable place on another piece of mesh: the path ends as near as it can.
    NavMeshAgent& agent = Agent("Far", {-6, 0, -6});
    EXPECT_TRUE(agent.SetDestination({30, 0, 0}));
    Steps(5);
    EXPECT_EQ(agent.pathStatus(), engine::NavPathStatus::Partial);
    // No area the agent may use: nothing is reachable.
    agent.SetAreaMask(0);
    EXPECT_FALSE(agent.SetDestination({6, 0, 6}));
}

TEST_F(NavFixture, WarpMovesOntoTheMeshAndTeleportsWarpToo) {
    NavMeshAgent& agent = Agent("Jumper", {-6, 0, -6});
    agent.SetDestination({6, 0, 6});
    Steps(10);
    ASSERT_TRUE(agent.Warp({5, 0.3f, -5}));
    EXPECT_NEAR(Flat(agent.transform().position(), Vector3(5, 0, -5)), 0, 0.05f);
    EXPECT_NEAR(agent.transform().position().y, 0, 0.02f);  // standing on the floor
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.Warp({100, 0, 100}));  // no mesh there: it stays
    EXPECT_NEAR(agent.transform().position().x, 5, 0.1f);
    // Moving the Transform from code puts the agent there too.
    agent.transform().SetPosition({-4, 0, 7});
    Steps(3);
    EXPECT_NEAR(Flat(agent.transform().position(), Vector3(-4, 0, 7)), 0, 0.05f);
}

TEST_F(NavFixture, EnablingAndDisablingAddsAndRemovesTheCrowdAgent) {
    NavMeshAgent& a = Agent("A", {-6, 0, -6});
    Agent("B", {6, 0, 6});
    EXPECT_EQ(NavMesh::World().AgentCount(), 2);
    a.SetEnabled(false);
    EXPECT_EQ(NavMesh::World().AgentCount(), 1);
    a.SetEnabled(true);
    EXPECT_EQ(NavMesh::World().AgentCount(), 2);
    EXPECT_TRUE(a.SetDestination({-6, 0, 6}));
    WalkUntilStill(a);
    EXPECT_NEAR(a.transform().position().z, 6, 0.3f);
    // The level going away takes the mesh; agents then have nowhere to go.
    GameObject* level = engine::SceneManager::GetActiveScene().Find("Level");
    ASSERT_NE(level, nullptr);
    level->SetActive(false);
    EXPECT_FALSE(NavMesh::World().HasMesh());
    EXPECT_FALSE(a.SetDestination({6, 0, 6}));
}

// Eight agents wandering to random mesh points for five seconds; their final positions.
std::vector<Vector3> Wander(std::uint64_t seed) {
    engine::Engine e;
    engine::Random::Seed(seed);
    engine::PhysicsLayers::Set({"Default", "Ground", "Obstacles"});
    GameObject& level = GameObject::Create("Level");
    AddBox(level, "Floor", {0, -0.5f, 0}, {20, 1, 20}, "Ground");
    AddBox(level, "Block", {0, 1, 0}, {4, 2, 4}, "Obstacles");
    auto& surface = level.AddComponent<engine::NavMeshSurface>();
    surface.walkableLayers = engine::LayerMask::Of({"Ground"});
    surface.obstacleLayers = engine::LayerMask::Of({"Obstacles"});
    e.StepFrames(1, 0.02f);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        GameObject& o = GameObject::Create("Agent");
        o.transform().SetPosition({-8.0f + 2.0f * static_cast<float>(i), 0, -7});
        agents.push_back(&o.AddComponent<NavMeshAgent>());
    }
    for (int step = 0; step < 250; ++step) {
        for (NavMeshAgent* a : agents) {
            if (!a->pathPending() && a->remainingDistance() < 0.5f) {
                Vector3 p;
                if (NavMesh::RandomPointAround(a->transform().position(), 6, p))
                    a->SetDestination(p);
            }
        }
        e.StepFrames(1, 0.02f);
    }
    std::vector<Vector3> out;
    for (NavMeshAgent* a : agents) out.push_back(a->transform().position());
    return out;
}

TEST(NavDeterminism, SameSeedSameRunAnotherSeedAnotherRun) {
    const auto a = Wander(7);
    const auto b = Wander(7);
    const auto c = Wander(8);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].z, b[i].z);
    }
    bool differs = false;
    for (std::size_t i = 0; i < a.size(); ++i) differs |= glm::length(a[i] - c[i]) > 0.01f;
    EXPECT_TRUE(differs);
}

}  // namespace
