// Following the ball's holder on a baked 20 x 20 floor: the follower walks toward whoever holds
// the ball, stands once within reach, and fails while the ball flies, is not yet in play or is
// its own; its log line names the holder when that changes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/ai/behaviour/BehaviourTree.h"
#include "game/ai/behaviour/BehaviourTreeRunner.h"
#include "game/ai/behaviour/RootNode.h"
#include "game/ai/nodes/ChaseBallHolder.h"
#include "tests/ainodes/NavFloor.h"
#include "tests/gameplay/GameplayTestSupport.h"
#include "tests/support/ErrorCapture.h"

namespace {

using BehaviourTreeSystem::Runtime::Core::BehaviourTree;
using BehaviourTreeSystem::Runtime::Core::BehaviourTreeRunner;
using BehaviourTreeSystem::Runtime::Core::RootNode;
using engine::GameObject;
using engine::Vector3;
using State = BehaviourTreeSystem::Runtime::Core::Node::State;

class ChaseBallHolderTest : public gameplay_test::GameplayTest {
protected:
    testsupport::QuietConsole quiet_;
    void SetUp() override {
        GameplayTest::SetUp();
        ainodestest::MakeNavFloor(20);
        Steps(1);
    }
    void Steps(int n) { Frames(n, engine.time().fixedDeltaTime); }

    // The follower: an agent, its own holder and a runner whose whole tree is the node.
    ChaseBallHolder& Follower(Vector3 at, float reach) {
        follower = &Character("Follower", at);
        agent = &follower->gameObject().AddComponent<engine::NavMeshAgent>();
        auto& runner = follower->gameObject().AddComponent<BehaviourTreeRunner>();
        Steps(1);  // the agent joins the crowd
        asset = std::make_unique<BehaviourTree>();
        auto node = std::make_unique<ChaseBallHolder>();
        node->reachedDistance = reach;
        auto root = std::make_unique<RootNode>();
        root->child = std::move(node);
        asset->rootNode = std::move(root);
        runner.Set(*asset);
        runner.SetEnabled(false);  // the test ticks the node itself
        return static_cast<ChaseBallHolder&>(*runner.CurrentTree()->rootNode->ChildAt(0));
    }
    static void Give(Ball& ball, BallHolder& holder) {
        ball.SetBallHolder(&holder);
        holder.SetBall(&ball);
    }
    float Gap(const BallHolder& holder) const {
        const Vector3 a = holder.transform().position(), b = follower->transform().position();
        return std::hypot(a.x - b.x, a.z - b.z);
    }

    BallHolder* follower = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    std::unique_ptr<BehaviourTree> asset;
};

TEST_F(ChaseBallHolderTest, WalksToTheHolderStandsWithinReachAndNamesTheHolderOnce) {
    ChaseBallHolder& node = Follower({-7, 0, 0}, 3);
    BallHolder& holder = Character("Holder", {6, 0, 2});
    Ball& ball = MakeBall({0, 1, -8});
    EXPECT_EQ(node.Execute(), State::Failure);  // the ball is not in play yet
    Give(ball, holder);

    testsupport::CapturedLog log;
    State s = State::Running;
    int ticks = 0;
    for (; ticks < 600 && s == State::Running; ++ticks) {
        s = node.Execute();
        Steps(1);
    }
    ASSERT_EQ(s, State::Success) << "gap " << Gap(holder);
    EXPECT_LT(Gap(holder), 3.2f);
    // It stands there rather than walking into the holder.
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(node.Execute(), State::Success);
        Steps(1);
    }
    EXPECT_GT(Gap(holder), 2.0f);
    EXPECT_EQ(log.CountExact("Following:Holder"), 1);
}

TEST_F(ChaseBallHolderTest, FailsWhileTheBallFliesOrIsItsOwn) {
    ChaseBallHolder& node = Follower({-7, 0, 0}, 3);
    BallHolder& holder = Character("Holder", {6, 0, 2});
    BallHolder& other = Character("Other", {6, 0, -6});
    Ball& ball = MakeBall({0, 1, -8});
    Give(ball, holder);
    EXPECT_EQ(node.Execute(), State::Running);

    ball.GoTo(&other, 0);
    ASSERT_TRUE(ball.IsFlying());
    EXPECT_EQ(node.Execute(), State::Failure);

    ball.GoTo(follower, 0);
    for (int i = 0; i < 300 && !follower->HasBall(); ++i) Frames(1);
    ASSERT_TRUE(follower->HasBall());
    EXPECT_EQ(node.Execute(), State::Failure);
}

}  // namespace
