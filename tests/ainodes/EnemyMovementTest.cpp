// The walking of a computer-driven character on a baked floor, in both of its modes: without a
// tree it wanders by itself; with one it leaves the steering to the tree, and in both its
// animation follows the agent's speed and a speed power-up runs out.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/ai/agents/EnemyNavMeshMovement.h"
#include "tests/ainodes/NavFloor.h"
#include "tests/gameplay/GameplayTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class EnemyMovementTest : public gameplay_test::GameplayTest,
                          public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        engine::Random::Seed(5);
        ainodestest::MakeNavFloor(30);
        Steps(1);
    }
    void Steps(int n) { Frames(n, engine.time().fixedDeltaTime); }
    float Moved() const {
        const Vector3 p = movement->transform().position();
        return std::hypot(p.x, p.z);
    }

    EnemyNavMeshMovement* movement = nullptr;
    engine::NavMeshAgent* agent = nullptr;
};

TEST_P(EnemyMovementTest, WandersOnlyWithoutATreeAndFollowsTheAgentInBothModes) {
    const bool tree = GetParam();
    GameObject& o = GameObject::Create("Enemy");
    o.SetActive(false);
    agent = &o.AddComponent<engine::NavMeshAgent>();
    movement = &o.AddComponent<EnemyNavMeshMovement>();
    movement->useBehaviourTree = tree;
    movement->delayToStartMoving = {0, 0};
    movement->changeDirectionTimerMinMax = {0.5f, 1};
    o.SetActive(true);
    Steps(1);
    movement->Initialize();
    Steps(3 * 50);  // three seconds
    ASSERT_TRUE(movement->IsPlaying());
    if (tree) {
        EXPECT_LT(Moved(), 0.05f) << "no wandering of its own under a tree";
        EXPECT_FLOAT_EQ(movement->MoveAnimation(), 0);
        agent->SetDestination({6, 0, 0});  // as a tree node would
        Steps(25);
    } else {
        EXPECT_GT(Moved(), 0.5f);
    }
    EXPECT_GT(movement->MoveAnimation(), 0.1f);

    movement->UsePowerUp(3, 1);
    EXPECT_TRUE(movement->HasSpeedPowerUp());
    Steps(40);
    EXPECT_TRUE(movement->HasSpeedPowerUp());
    Steps(20);
    EXPECT_FALSE(movement->HasSpeedPowerUp()) << "the power-up is a duration in both modes";
    EXPECT_FLOAT_EQ(agent->speed(), tunables->enemiesSpeed);
}

INSTANTIATE_TEST_SUITE_P(Modes, EnemyMovementTest, ::testing::Bool(),
                         [](const auto& p) { return std::string(p.param ? "Tree" : "Timer"); });

}  // namespace
