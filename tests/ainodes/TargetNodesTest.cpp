// The nodes that read a character's flee target, chase targets, life and play state through
// the target interfaces: a character built in code with stand-in components.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ai/behaviour/ActionNode.h"
#include "game/ai/behaviour/BehaviourTree.h"
#include "game/ai/behaviour/BehaviourTreeRunner.h"
#include "game/ai/behaviour/RootNode.h"
#include "game/ai/nodes/DistanceToTarget.h"
#include "game/ai/nodes/HasBall.h"
#include "game/ai/nodes/IsAliveNode.h"
#include "game/ai/nodes/IsEvadeTarget.h"
#include "game/ai/nodes/IsPlayingNode.h"
#include "game/ai/nodes/SetClosestChaseTargetAsEvadeTarget.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallHolder.h"
#include "game/toolkit/ISetAsEvadeTarget.h"
#include "tests/ainodes/TargetStandIns.h"

namespace {

using BehaviourTreeSystem::Runtime::Core::ActionNode;
using BehaviourTreeSystem::Runtime::Core::BehaviourTree;
using BehaviourTreeSystem::Runtime::Core::BehaviourTreeRunner;
using BehaviourTreeSystem::Runtime::Core::Node;
using BehaviourTreeSystem::Runtime::Core::NodeOf;
using State = Node::State;

using ainodestest::ChaseList;
using ainodestest::FleeFrom;
// Keeps each value it is given, in order, so a test can tell a target that was never switched from
// one switched more than once or switched to false.
class EvadeSwitch : public engine::Component, public ISetAsEvadeTarget {
public:
    std::vector<bool> calls;
    void Set(bool value) override { calls.push_back(value); }
};
class Life : public engine::Component, public ILive {
public:
    bool alive = true;
    [[nodiscard]] bool IsAlive() const override { return alive; }
};
class Play : public engine::Component, public IPlay {
public:
    bool playing = false;
    [[nodiscard]] bool IsPlaying() const override { return playing; }
};
// A leaf that succeeds on each tick. Under a decorator it leaves the outcome to the decorator's
// own condition: a Failure can't have come from the child.
class Done : public NodeOf<Done, ActionNode> {
public:
    void Initialize() override {}
    void OnStart() override {}
    void OnStop() override {}
    State Execution() override { return State::Success; }
};

class TargetNodesTest : public ::testing::Test {
protected:
    TargetNodesTest() : character(engine::GameObject::Create("Enemy 1")) {
        runner = &character.AddComponent<BehaviourTreeRunner>();
    }
    // Binds `top` as the whole tree of the character and returns the bound copy's node.
    template <class N>
    N& Bind(std::unique_ptr<N> top) {
        // Only decorators have a child to fill, so the check must be at compile time: for an
        // action node, the access to child would not compile. A child the test has already set is
        // kept.
        if constexpr (std::is_base_of_v<BehaviourTreeSystem::Runtime::Core::DecoratorNode, N>) {
            if (!top->child) top->child = std::make_unique<Done>();
        }
        // The new asset replaces the one from an earlier Bind. Node settings must be in place
        // before the call, since the runner ticks its bound copy and not the nodes held here.
        asset = std::make_unique<BehaviourTree>();
        auto root = std::make_unique<BehaviourTreeSystem::Runtime::Core::RootNode>();
        root->child = std::move(top);
        asset->rootNode = std::move(root);
        runner->Set(*asset);
        // The cast is unchecked. It holds because the root's one child is the node passed in as N.
        // The reference belongs to the tree that is current now, so take a new one after each
        // Bind.
        return static_cast<N&>(*runner->CurrentTree()->rootNode->ChildAt(0));
    }
    engine::Transform& At(const char* name, engine::Vector3 where) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(where);
        return go.transform();
    }

    // Must stay the first member: members are initialised in declaration order, and the
    // constructor creates the character's object right after this. Destruction runs in reverse, so
    // the engine also goes last.
    engine::Engine engine_;
    engine::GameObject& character;
    BehaviourTreeRunner* runner;
    std::unique_ptr<BehaviourTree> asset;
};

// The cases leave the node's distance at its default of 4, and 3, 4 and 5 metres fall below, on
// and above it. At exactly 4 only includeEqual decides: Close with it holds, Close without it
// fails. With no flee target Close holds and Far does not, as if the target were endlessly far
// inside reach for one mode only; revert then flips the result, so Close with no target and revert
// fails.
TEST_F(TargetNodesTest, DistanceToTargetHonoursItsModeAndIncludeEqual) {
    using Mode = DistanceToTarget::Mode;
    struct Case {
        float away;  // metres to the flee target; negative: no flee target
        Mode mode;
        bool includeEqual, revert, holds;
    };
    const std::vector<Case> cases = {
        {3, Mode::Close, true, false, true},   {4, Mode::Close, true, false, true},
        {4, Mode::Close, false, false, false}, {5, Mode::Close, true, false, false},
        {5, Mode::Far, true, false, true},     {4, Mode::Far, true, false, true},
        {4, Mode::Far, false, false, false},   {3, Mode::Far, true, false, false},
        {-1, Mode::Close, true, false, true},  {-1, Mode::Close, true, true, false},
        {-1, Mode::Far, true, false, false},   {3, Mode::Close, true, true, false},
    };
    auto& flee = character.AddComponent<FleeFrom>();
    engine::Transform& monster = At("Monster", {0, 0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "away " << c.away << " far " << (c.mode == Mode::Far)
                                        << " equal " << c.includeEqual << " revert " << c.revert);
        // A negative distance is only a marker for "no target" and is never used as a position.
        // The monster stays at the origin, so the character's x is the distance itself.
        flee.target = c.away < 0 ? nullptr : &monster;
        character.transform().SetPosition({c.away < 0 ? 0 : c.away, 0, 0});
        auto node = std::make_unique<DistanceToTarget>();
        node->mode = c.mode;
        node->includeEqual = c.includeEqual;
        node->revert = c.revert;
        EXPECT_EQ(Bind(std::move(node)).Execute(), c.holds ? State::Success : State::Failure);
    }
}

// Unbound, the name shows the configured distance with two decimals, then the comparison sign and
// the plain threshold: Far without equal at 2.5 reads "2.50>2.5". The override name is empty until
// set, and its {0} is replaced by the same two-decimal distance.
TEST_F(TargetNodesTest, DistanceToTargetNamesItsTestAndFillsItsOverrideName) {
    DistanceToTarget unbound;
    EXPECT_EQ(unbound.GetName(), "IF: \nDistanceToTarget \n 4.00<=4");
    unbound.mode = DistanceToTarget::Mode::Far;
    unbound.includeEqual = false;
    unbound.distance = 2.5f;
    EXPECT_EQ(unbound.GetName(), "IF: \nDistanceToTarget \n 2.50>2.5");
    EXPECT_EQ(unbound.OverrideName(), "");
    unbound.overrideName = "near monster {0}";
    EXPECT_EQ(unbound.OverrideName(), "near monster 2.50");

    // With the character at the origin this target is 3 metres away, which the bound name puts
    // before the slash, ahead of the threshold.
    character.AddComponent<FleeFrom>().target = &At("Monster", {0, 0, 3});
    auto& bound = Bind(std::make_unique<DistanceToTarget>());
    EXPECT_EQ(bound.GetName(), "IF: \nDistanceToTarget \n 3.00/4.00<=4");
}

// One bound node gives all three results while only the target field changes, so the flee target
// is read afresh at each Execute and compared by identity with the character's own transform.
TEST_F(TargetNodesTest, IsEvadeTargetHoldsOnlyForTheFleeTargetItself) {
    auto& flee = character.AddComponent<FleeFrom>();
    auto& node = Bind(std::make_unique<IsEvadeTarget>());
    EXPECT_EQ(node.Execute(), State::Failure);  // no flee target
    flee.target = &At("Monster", {1, 0, 0});
    EXPECT_EQ(node.Execute(), State::Failure);
    flee.target = &character.transform();
    EXPECT_EQ(node.Execute(), State::Success);
}

TEST(TargetNodes, AliveAndPlayingConditionsReadTheCharacterAndFailWithoutIt) {
    engine::Engine engine;
    {
        // This object has a runner but no ILive component. The child would succeed, so the Failure
        // comes from the condition itself.
        auto& bare = engine::GameObject::Create("Bare").AddComponent<BehaviourTreeRunner>();
        auto asset = std::make_unique<BehaviourTree>();
        auto cond = std::make_unique<IsAliveNode>();
        cond->child = std::make_unique<Done>();
        auto root = std::make_unique<BehaviourTreeSystem::Runtime::Core::RootNode>();
        root->child = std::move(cond);
        asset->rootNode = std::move(root);
        bare.Set(*asset);
        EXPECT_EQ(bare.CurrentTree()->Update(), State::Failure);
    }
    auto& go = engine::GameObject::Create("Enemy");
    auto& life = go.AddComponent<Life>();
    auto& play = go.AddComponent<Play>();
    auto& runner = go.AddComponent<BehaviourTreeRunner>();
    for (const bool value : {true, false}) {
        life.alive = value;
        play.playing = value;
        // The unary plus turns each captureless lambda into a plain function pointer. Without it
        // the two lambdas have different types and the braced list could not be deduced.
        for (auto make :
             {+[]() -> std::unique_ptr<Node> { return std::make_unique<IsAliveNode>(); },
              +[]() -> std::unique_ptr<Node> { return std::make_unique<IsPlayingNode>(); }}) {
            auto asset = std::make_unique<BehaviourTree>();
            auto cond = make();
            // The factories return plain Node pointers, which give no access to child. The cast is
            // unchecked, so whatever is added to the list above must be a decorator.
            static_cast<BehaviourTreeSystem::Runtime::Core::DecoratorNode&>(*cond).child =
                std::make_unique<Done>();
            auto root = std::make_unique<BehaviourTreeSystem::Runtime::Core::RootNode>();
            root->child = std::move(cond);
            asset->rootNode = std::move(root);
            runner.Set(*asset);
            EXPECT_EQ(runner.CurrentTree()->Update(), value ? State::Success : State::Failure);
        }
    }
}

TEST_F(TargetNodesTest, SetClosestChaseTargetPicksTheNearestAndFailsWhenItCannot) {
    auto& list = character.AddComponent<ChaseList>();
    auto& node = Bind(std::make_unique<SetClosestChaseTargetAsEvadeTarget>());
    EXPECT_EQ(node.Execute(), State::Failure);  // no targets

    engine::Transform& far = At("Far", {5, 0, 0});
    engine::Transform& nearT = At("Near", {0, 0, 2});
    engine::Transform& tie = At("Tie", {2, 0, 0});
    auto& farSwitch = far.gameObject().AddComponent<EvadeSwitch>();
    auto& nearSwitch = nearT.gameObject().AddComponent<EvadeSwitch>();
    auto& tieSwitch = tie.gameObject().AddComponent<EvadeSwitch>();
    // From the origin the distances are 5, 2 and 2. Near comes before Tie in this list, and a
    // later target at an equal distance does not replace it; swapping the two would change the
    // pick.
    list.targets = {&far, &nearT, &tie};
    EXPECT_EQ(node.Execute(), State::Success);
    EXPECT_EQ(nearSwitch.calls, std::vector<bool>{true});  // ties keep the earlier target
    EXPECT_TRUE(farSwitch.calls.empty());
    EXPECT_TRUE(tieSwitch.calls.empty());

    // At distance 1 this one beats Far at 5 but has no ISetAsEvadeTarget. Far could have been
    // switched, so the Failure shows that the node does not fall back to the next nearest.
    engine::Transform& bare = At("Bare", {0, 0, 1});
    list.targets = {&far, &bare};
    EXPECT_EQ(node.Execute(), State::Failure);  // the nearest cannot be made the flee target
}

TEST_F(TargetNodesTest, HasBallHoldsWhileTheHolderHoldsTheBallAndHoldersProvideChaseTargets) {
    auto& holder = character.AddComponent<BallHolder>();
    auto& node = Bind(std::make_unique<HasBall>());
    EXPECT_EQ(node.Execute(), State::Failure);
    auto& ballObject = engine::GameObject::Create("Ball");
    // The ball's object is switched off, yet the condition holds below: what counts is the
    // holder's reference, not whether the ball is active.
    ballObject.SetActive(false);
    holder.ball = &ballObject.AddComponent<Ball>();
    EXPECT_EQ(node.Execute(), State::Success);
    // The holder is the chase-target provider the chase nodes find on a character.
    EXPECT_EQ(runner->GetCacheComponent<IGetNavAgentTargets>(), &holder);
    // Addresses are compared, not contents: the holder hands out the shared static list itself
    // rather than a copy of it.
    EXPECT_EQ(&holder.GetNavAgentTargets(), &BallHolder::ActiveTransform());
}

}  // namespace
