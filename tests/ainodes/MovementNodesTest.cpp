// The movement nodes on a small baked arena (a 20 x 20 floor and a separate 4 x 4 island):
// moving to the blackboard's point, wandering, fleeing from the flee target measured from the
// character itself, and chasing the nearest or a random chase target.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/ai/behaviour/BehaviourTree.h"
#include "game/ai/behaviour/BehaviourTreeRunner.h"
#include "game/ai/behaviour/MoveToPosition.h"
#include "game/ai/behaviour/RootNode.h"
#include "game/ai/nodes/ChaseRandomTarget.h"
#include "game/ai/nodes/NavAgentChaseTargets.h"
#include "game/ai/nodes/NavAgentRandomEvadePosition.h"
#include "game/ai/nodes/NavAgentRandomPosition.h"
#include "game/gameplay/Targetable.h"
#include "tests/ainodes/TargetStandIns.h"

namespace {

using BehaviourTreeSystem::Runtime::MoveToPosition;
using BehaviourTreeSystem::Runtime::Core::BehaviourTree;
using BehaviourTreeSystem::Runtime::Core::BehaviourTreeRunner;
using BehaviourTreeSystem::Runtime::Core::Node;
using engine::GameObject;
using engine::Vector3;
using State = Node::State;

using ainodestest::ChaseList;
using ainodestest::FleeFrom;

// Distance on the ground plane: height is left out, so a vertical offset between agent and point
// does not count.
float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Builds the arena once per test; Character then adds one enemy, and the tests tick its node by
// hand while Steps moves the world.
class MovementTest : public ::testing::Test {
protected:
    MovementTest() {
        // A fixed seed makes the nodes' random draws repeat from run to run.
        engine::Random::Seed(21);
        // The layer names are set before the boxes and the surface's mask refer to "Ground".
        engine::PhysicsLayers::Set({"Default", "Ground"});
        GameObject& level = GameObject::Create("Level");
        // Centred at y -0.5 with height 1, so its top lies at y 0, where the characters are
        // placed.
        Box(level, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        // Spans x 28 to 32 while the floor ends at x 10, which leaves a gap of 18.
        Box(level, "Island", {30, -0.5f, 0}, {4, 1, 4});
        auto& surface = level.AddComponent<engine::NavMeshSurface>();
        surface.walkableLayers = engine::LayerMask::Of({"Ground"});
        surface.settings.agentRadius = 0.5f;
        Steps(1);
    }
    static void Box(GameObject& parent, const char* name, Vector3 pos, Vector3 size) {
        GameObject& o = GameObject::Create(name, parent.transform());
        o.transform().SetPosition(pos);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetLayer("Ground");
    }
    // Each frame lasts exactly one fixed step, so the results do not depend on the machine's
    // speed.
    void Steps(int n) { engine_.StepFrames(n, engine_.time().fixedDeltaTime); }

    // A character at `at` with an agent and a runner; `top` becomes its whole tree.
    template <class N>
    N& Character(Vector3 at, std::unique_ptr<N> top, const char* name = "Enemy") {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        agent = &o.AddComponent<engine::NavMeshAgent>();
        flee = &o.AddComponent<FleeFrom>();
        chase = &o.AddComponent<ChaseList>();
        runner = &o.AddComponent<BehaviourTreeRunner>();
        Steps(1);  // the agent joins the crowd
        asset = std::make_unique<BehaviourTree>();
        auto root = std::make_unique<BehaviourTreeSystem::Runtime::Core::RootNode>();
        root->child = std::move(top);
        asset->rootNode = std::move(root);
        runner->Set(*asset);
        runner->SetEnabled(false);  // the test ticks the node itself
        // Taken from the runner's current tree, because top was moved away above. Node 0 is the
        // root and node 1 its child; the cast relies on that order.
        return static_cast<N&>(*runner->CurrentTree()->nodes[1]);
    }
    // A bare object without a collider: it gives the nodes a position and does not block the way.
    engine::Transform& Marker(const char* name, Vector3 at) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        return o.transform();
    }
    // Ticks `node` once per fixed step until it stops running (or `limit` steps).
    State RunUntilDone(Node& node, int limit = 600) {
        // Starting as Running lets the first tick happen. If the limit runs out, Running is
        // returned, so an expected Success fails instead of the test hanging.
        State s = State::Running;
        for (int i = 0; i < limit && s == State::Running; ++i) {
            s = node.Execute();
            Steps(1);
        }
        return s;
    }

    // Declared first, so it is built before the other members and destroyed after them, the tree
    // asset included.
    engine::Engine engine_;
    // This and the next three pointers are set by Character and do not own their components; a
    // second call would redirect them to the new character.
    engine::NavMeshAgent* agent = nullptr;
    FleeFrom* flee = nullptr;
    ChaseList* chase = nullptr;
    BehaviourTreeRunner* runner = nullptr;
    std::unique_ptr<BehaviourTree> asset;
};

TEST_F(MovementTest, MoveToPositionReachesAPointOnTheMeshAndFailsOffIt) {
    // The way from (-6, -6) to (6, 6) is about 17 units long, well inside the 20 x 20 floor.
    auto& move = Character({-6, 0, -6}, std::make_unique<MoveToPosition>());
    runner->CurrentTree()->blackboard.moveToPosition = {6, 0, 6};
    EXPECT_EQ(RunUntilDone(move), State::Success);
    EXPECT_LT(Flat(agent->transform().position(), {6, 0, 6}), 1.5f);

    runner->CurrentTree()->blackboard.moveToPosition = {60, 0, 60};  // far off the mesh
    EXPECT_EQ(RunUntilDone(move), State::Failure);
}

TEST_F(MovementTest, RandomPositionRunsUntilCloseThenPicksTheNextDestinationInTheSameTick) {
    auto& wander = Character({0, 0, 0}, std::make_unique<NavAgentRandomPosition>());
    wander.moveRadius = 5;
    ASSERT_EQ(wander.Execute(), State::Running);  // started: a first destination
    // A copy, since the tick that reports Success also replaces the agent's destination.
    const Vector3 first = agent->destination();
    // Twice the move radius, a loose upper bound for the drawn point.
    EXPECT_LE(Flat(first, {0, 0, 0}), 10.0f);
    State s = State::Running;
    int steps = 0;
    // The world steps before the tick here, because the node was already started above.
    while (s == State::Running && steps++ < 600) {
        Steps(1);
        s = wander.Execute();
    }
    EXPECT_EQ(s, State::Success);
    // Compared with the saved point: the agent's own destination is already the next one.
    EXPECT_LT(Flat(agent->transform().position(), first), 1.5f);
    EXPECT_NE(agent->destination(), first);
}

TEST_F(MovementTest, EvadeRunsAwayFromTheTargetMeasuredFromTheCharacter) {
    // Far from the origin, with the monster on its west side: the flee point lies east of the
    // character, not around the world's origin.
    auto& evade = Character({6, 0, 6}, std::make_unique<NavAgentRandomEvadePosition>());
    evade.moveRadius = 3;
    // The target is 2 units west, so fleeing 3 units from the character leads to about (9, 6),
    // still on the floor. Measured from the origin it would be about (3, 0), which fails both
    // checks below.
    flee->target = &Marker("Monster", {4, 0, 6});
    evade.Execute();
    const Vector3 to = agent->destination();
    EXPECT_GT(to.x, 7.5f);
    EXPECT_NEAR(to.z, 6, 1.0f);
}

TEST_F(MovementTest, EvadeOnTopOfItsTargetPicksSomeDirectionAndWithoutATargetFails) {
    auto& evade = Character({0, 0, 0}, std::make_unique<NavAgentRandomEvadePosition>());
    evade.moveRadius = 3;
    const Vector3 start = agent->destination();
    evade.Execute();  // no flee target: the destination stays
    EXPECT_EQ(agent->destination(), start);
    // The character is its own target, so the distance is zero and gives no direction to flee in.
    flee->target = &agent->transform();
    // Ends the earlier run, so the next Execute starts over with the new target.
    evade.Abort();
    evade.Execute();
    // Dividing a zero vector by its length would give NaN, which this check catches.
    EXPECT_TRUE(std::isfinite(agent->destination().x));
    // Any direction will do, but the length must stay near the move radius: 2.4 to 3.6.
    EXPECT_NEAR(Flat(agent->destination(), agent->transform().position()), 3.0f, 0.6f);
}

TEST_F(MovementTest, ChaseTargetsFollowsTheNearestAndLogsOnlyWhenItsSubjectChanges) {
    auto& node = Character({-6, 0, 0}, std::make_unique<NavAgentChaseTargets>());
    engine::LogCapture log;
    chase->targets = {&agent->transform()};  // only itself
    EXPECT_EQ(node.Execute(), State::Failure);
    EXPECT_EQ(node.Execute(), State::Failure);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Closest is NULL"});

    log.Clear();
    engine::Transform& far = Marker("Far", {6, 0, 6});
    engine::Transform& nearT = Marker("Near", {6, 0, 0});
    chase->targets = {&agent->transform(), &far, &nearT};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(node.Execute(), State::Running);
        Steps(1);
    }
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Chasing:Near"});
    EXPECT_LT(Flat(agent->destination(), nearT.position()), 0.5f);
    EXPECT_EQ(RunUntilDone(node), State::Success);
    // Standing within reach says so once, with the distance, not on every tick.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(node.Execute(), State::Success);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[1], "closest is :Near");

    // A character fields of view cannot see is passed over when asked.
    nearT.gameObject().AddComponent<Targetable>().SetTargetable(false);
    EXPECT_EQ(node.Nearest(), &nearT);
    node.onlyTargetable = true;
    EXPECT_EQ(node.Nearest(), &far);
}

TEST_F(MovementTest, ChaseShortCircuitComparesSquaredDistancesWithTheSquaredReach) {
    auto& node = Character({0, 0, 0}, std::make_unique<NavAgentChaseTargets>());
    node.reachedDistance = 2;
    // 1.5 away: within reach (2.25 < 4), though its squared distance is above the plain reach
    // of 2; a later, nearer one is not looked at.
    engine::Transform& inReach = Marker("InReach", {1.5f, 0, 0});
    // At 0.5 its squared distance is 0.25, so a full scan prefers it to 2.25.
    engine::Transform& nearer = Marker("Nearer", {0.5f, 0, 0});
    chase->targets = {&inReach, &nearer};
    // Asked directly, without a tick, so neither movement nor logging plays a part.
    EXPECT_EQ(node.Nearest(), &inReach);
    node.useShortCircuit = false;
    EXPECT_EQ(node.Nearest(), &nearer);
}

TEST_F(MovementTest, ChaseRandomTargetDrawingItselfSucceedsAtOnceAndFailsWithoutTargets) {
    auto& node = Character({0, 0, 0}, std::make_unique<ChaseRandomTarget>());
    engine::LogCapture log;
    EXPECT_EQ(node.Execute(), State::Failure);
    EXPECT_EQ(node.Execute(), State::Failure);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Null"});  // once while it keeps failing
    chase->targets = {&agent->transform()};
    EXPECT_EQ(node.Execute(), State::Success);
    EXPECT_EQ(node.GetName(), "ChaseRandomTarget \n Reach:1.1");
}

}  // namespace
