// The passing nodes on computer-driven characters built in code: the vision-cone condition finds
// the cone while it is switched off, and the shoot node succeeds only when a pass was made.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ai/behaviour/BehaviourTree.h"
#include "game/ai/behaviour/BehaviourTreeRunner.h"
#include "game/ai/behaviour/RootNode.h"
#include "game/ai/nodes/HasTargetsInFOV.h"
#include "game/ai/nodes/ShootBallNode.h"
#include "game/characters/Enemy.h"
#include "game/gameplay/Targetable.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/ErrorCapture.h"

namespace {

using BehaviourTreeSystem::Runtime::Core::BehaviourTree;
using BehaviourTreeSystem::Runtime::Core::BehaviourTreeRunner;
using BehaviourTreeSystem::Runtime::Core::Node;
using BehaviourTreeSystem::Runtime::Core::RootNode;
using engine::GameObject;
using engine::Vector3;
using State = Node::State;

class PassNodesTest : public characterstest::FieldTest {
protected:
    testsupport::QuietConsole quiet_;
    // A computer-driven character looking along +z with a 90 degree cone of radius 6, and a
    // runner whose tree is HasTargetsInFOV over ShootBallNode.
    Enemy& MakeEnemy(Vector3 at) {
        Enemy& enemy = FieldTest::MakeEnemy("Shooter", at, {6, 90}, nullptr, [&](GameObject& o) {
            runner = &o.AddComponent<BehaviourTreeRunner>();
        });
        runner->SetEnabled(false);  // the test ticks the tree itself
        asset = std::make_unique<BehaviourTree>();
        auto condition = std::make_unique<HasTargetsInFOV>();
        condition->child = std::make_unique<ShootBallNode>();
        auto root = std::make_unique<RootNode>();
        root->child = std::move(condition);
        asset->rootNode = std::move(root);
        runner->Set(*asset);
        return enemy;
    }
    HasTargetsInFOV& Condition() const {
        return static_cast<HasTargetsInFOV&>(*runner->CurrentTree()->rootNode->ChildAt(0));
    }
    // Lands the ball on `holder` as the end of a flight does.
    static void Give(Ball& ball, BallHolder& holder) {
        ball.SetBallHolder(&holder);
        holder.SetBall(&ball);
    }

    BehaviourTreeRunner* runner = nullptr;
    std::unique_ptr<BehaviourTree> asset;
};

TEST_F(PassNodesTest, TheConditionFindsTheSwitchedOffConeAndTheShotSucceedsOnlyWithAPass) {
    struct Case {
        const char* name;
        bool holdsBall;
        Vector3 mateAt;  // the shooter stands at the origin, looking along +z
        bool sees, passes;
    };
    const Case cases[] = {
        {"no ball: the cone is off", false, {0, 0, 3}, false, false},
        {"mate in the cone", true, {0, 0, 3}, true, true},
        {"mate beyond the radius", true, {0, 0, 9}, false, false},
        {"mate behind", true, {0, 0, -3}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ball& ball = MakeBall({0, 5, 20});
        Enemy& shooter = MakeEnemy({0, 0, 0});
        BallHolder& mate = Mate("Mate", c.mateAt);
        Frames(1);
        // Bound before the cone was ever on: found among the inactive children.
        EXPECT_EQ(Condition().fieldOfView, shooter.fieldOfView.Get());
        if (c.holdsBall) Give(ball, *shooter.ballHolder);
        Frames(20);  // the cone grows and searches

        EXPECT_EQ(Condition().Condition(), c.sees);
        engine::LogCapture log;
        EXPECT_EQ(runner->CurrentTree()->Update(), c.passes ? State::Success : State::Failure);
        EXPECT_EQ(log.Contains("GoTo: Mate"), c.passes);
        EXPECT_EQ(ball.ballHolder.Get() == &mate, c.passes);
        EXPECT_EQ(shooter.ballHolder->HasBall(), c.holdsBall && !c.passes);
        for (GameObject* o : {&ball.gameObject(), &shooter.gameObject(), &mate.gameObject()}) {
            engine::Destroy(*o);
        }
        Frames(1);
    }
}

TEST_F(PassNodesTest, TheShotLogsTheAttemptBeforeThePassAndFailsWithoutTheCharacter) {
    Ball& ball = MakeBall({0, 5, 20});
    Enemy& shooter = MakeEnemy({0, 0, 0});
    Mate("Enemy 2", {1, 0, 3});
    Frames(1);
    Give(ball, *shooter.ballHolder);
    Frames(20);
    engine::LogCapture log;
    ASSERT_EQ(runner->CurrentTree()->Update(), State::Success);
    const int attempt = log.IndexOf("   Trato de disparar ");
    ASSERT_GE(attempt, 0);
    EXPECT_GT(log.IndexOf("GoTo: Enemy 2", attempt), attempt);

    // A character that is not a computer-driven one never shoots.
    auto& bare = GameObject::Create("Bare").AddComponent<BehaviourTreeRunner>();
    auto tree = std::make_unique<BehaviourTree>();
    auto root = std::make_unique<RootNode>();
    root->child = std::make_unique<ShootBallNode>();
    tree->rootNode = std::move(root);
    bare.Set(*tree);
    EXPECT_EQ(bare.CurrentTree()->Update(), State::Failure);
}

}  // namespace
