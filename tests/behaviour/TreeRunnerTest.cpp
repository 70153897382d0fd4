// Trees and their runner: copies share nothing with the asset, binding order, Set (twice, and
// during the runner's own tick), the finished tree, the per-form component cache, and the
// record of the last node ticked.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ai/behaviour/BehaviourTreeRunner.h"
#include "game/ai/behaviour/Sequencer.h"
#include "tests/behaviour/BehaviourTestSupport.h"

namespace {

using namespace bttest;
using BehaviourTreeSystem::Runtime::Sequencer;
using BehaviourTreeSystem::Runtime::Core::ActionNode;
using BehaviourTreeSystem::Runtime::Core::BehaviourTreeRunner;
using BehaviourTreeSystem::Runtime::Core::NodeOf;

// Counts live instances, so a test sees when a copy's nodes are gone.
class Counted : public NodeOf<Counted, ActionNode> {
public:
    static inline int live = 0;
    Counted() { ++live; }
    Counted(const Counted& o) : NodeOf(o) { ++live; }
    ~Counted() override { --live; }
    void Initialize() override {}
    void OnStart() override {}
    void OnStop() override {}
    State Execution() override { return R; }
};

// Records what it saw when initialised, in a list shared by the whole tree.
class BindProbe : public NodeOf<BindProbe, ActionNode> {
public:
    BindProbe(std::vector<std::string>* seen, std::string name)
        : seen_(seen), name_(std::move(name)) {}
    void Initialize() override {
        seen_->push_back(name_ + (tree ? " tree" : " no-tree") +
                         (blackboard ? " blackboard" : " no-blackboard"));
    }
    void OnStart() override {}
    void OnStop() override {}
    State Execution() override { return S; }

private:
    std::vector<std::string>* seen_;
    std::string name_;
};

// Calls Set on its runner from inside its own tick.
class SetsTree : public NodeOf<SetsTree, ActionNode> {
public:
    explicit SetsTree(const BehaviourTree* next) : next_(next) {}
    void Initialize() override {}
    void OnStart() override {}
    void OnStop() override {}
    State Execution() override {
        tree->Set(next_);
        executed = true;  // this object must still be alive here
        return R;
    }
    bool executed = false;

private:
    const BehaviourTree* next_;
};

class Marker : public engine::Component {};

class RunnerTest : public ::testing::Test {
protected:
    BehaviourTreeRunner& MakeRunner() {
        auto& go = engine::GameObject::Create("Enemy");
        return go.AddComponent<BehaviourTreeRunner>();
    }
    engine::Engine engine_;
};

TEST(Trees, ACloneSharesNoNodeOrBlackboardWithItsAsset) {
    Trace t;
    auto asset = TreeOf(Composite<Sequencer>(Nodes(Act(t, "A", {S}), Act(t, "B", {R}))));
    auto copy = asset->Clone();
    ASSERT_EQ(copy->nodes.size(), 4u);  // root, sequencer, A, B in traversal order
    EXPECT_EQ(copy->nodes[0], copy->rootNode.get());
    EXPECT_EQ(copy->nodes[1]->GetName(), "Sequencer");
    EXPECT_EQ(static_cast<Scripted*>(copy->nodes[3])->label(), "B");
    for (std::size_t i = 0; i < copy->nodes.size(); ++i) EXPECT_NE(copy->nodes[i], asset->nodes[i]);
    EXPECT_NE(&copy->blackboard, &asset->blackboard);

    copy->Update();
    copy->blackboard.moveToPosition = {1, 2, 3};
    for (Node* n : asset->nodes) {
        EXPECT_FALSE(n->started);
        EXPECT_FALSE(n->reached);
        EXPECT_EQ(n->state, R);
    }
    EXPECT_EQ(static_cast<Scripted*>(asset->nodes[2])->Ticks(), 0u);
    EXPECT_EQ(asset->blackboard.moveToPosition.x, 0.0f);
    // A second copy starts from the asset, not from the first copy's progress.
    auto second = asset->Clone();
    EXPECT_FALSE(second->nodes[3]->started);
}

TEST(Trees, BindInitialisesEachNodeWithItsRunnerBeforeItGetsTheBlackboard) {
    engine::Engine engine;
    auto& runner = engine::GameObject::Create("E").AddComponent<BehaviourTreeRunner>();
    std::vector<std::string> seen;
    auto asset = TreeOf(Composite<Sequencer>(
        Nodes(std::make_unique<BindProbe>(&seen, "A"), std::make_unique<BindProbe>(&seen, "B"))));
    auto copy = asset->Clone();
    copy->Bind(&runner);
    EXPECT_EQ(seen, (std::vector<std::string>{"A tree no-blackboard", "B tree no-blackboard"}));
    for (Node* n : copy->nodes) {
        EXPECT_EQ(n->tree, &runner);
        EXPECT_EQ(n->blackboard, &copy->blackboard);
    }
}

TEST(Trees, AFinishedTreeTicksNothingMore) {
    Trace t;
    auto tree = TreeOf(Act(t, "A", {S}));
    EXPECT_EQ(tree->Update(), S);
    EXPECT_EQ(tree->Update(), S);
    EXPECT_EQ(Count(t, "A.exec"), 1);
    EXPECT_FALSE(tree->nodes[1]->reached);  // cleared by the second tick, not ticked again
}

TEST(Trees, ATreeWithoutARootOrARootWithoutAChildFails) {
    BehaviourTree empty;
    EXPECT_EQ(empty.Update(), F);
    auto rootOnly = TreeOf(nullptr);
    EXPECT_EQ(rootOnly->Update(), F);
}

TEST_F(RunnerTest, SetTwiceLeavesExactlyOneLiveCopy) {
    auto asset = TreeOf(std::make_unique<Counted>());
    ASSERT_EQ(Counted::live, 1);
    auto& runner = MakeRunner();
    runner.Set(*asset);
    runner.Set(*asset);
    EXPECT_EQ(Counted::live, 2);  // the asset's node and the current copy's
    runner.Set(nullptr);
    EXPECT_EQ(Counted::live, 1);
    EXPECT_EQ(runner.CurrentTree(), nullptr);
}

TEST_F(RunnerTest, SetDuringItsOwnTickReplacesTheTreeAfterTheTick) {
    Trace t;
    auto next = TreeOf(Act(t, "Next", {R}));
    auto first = TreeOf(std::make_unique<SetsTree>(next.get()));
    auto& runner = MakeRunner();
    runner.Set(*first);
    const BehaviourTree* before = runner.CurrentTree();
    runner.Tick();  // the node replaces the tree while it is being walked
    ASSERT_NE(runner.CurrentTree(), nullptr);
    EXPECT_NE(runner.CurrentTree(), before);
    EXPECT_EQ(runner.CurrentTree()->nodes.size(), 2u);
    runner.Tick();
    EXPECT_EQ(t, (Trace{"Next.init", "Next.start", "Next.exec"}));
}

TEST_F(RunnerTest, TicksItsCopyOncePerFrameAndRecordsTheLastNode) {
    Trace t;
    auto asset = TreeOf(Composite<Sequencer>(Nodes(Act(t, "A", {S}), Act(t, "B", {R}))));
    auto& runner = MakeRunner();
    runner.Set(*asset);
    int raised = 0;
    auto token = BehaviourTreeRunner::OnNodeExecution->Subscribe([&](Node&) { ++raised; });
    engine_.StepFrames(3, 1.0f / 60);
    BehaviourTreeRunner::OnNodeExecution->Unsubscribe(token);
    EXPECT_EQ(Count(t, "B.exec"), 3);
    EXPECT_EQ(Count(t, "A.exec"), 1);
    EXPECT_EQ(runner.lastNodeExecuted(), "Scripted");
    EXPECT_EQ(static_cast<const Scripted*>(runner.LastNode())->label(), "B");
    // Root, sequencer, A, B on the first frame; root, sequencer, B on the next two.
    EXPECT_EQ(raised, 4 + 3 + 3);
}

TEST_F(RunnerTest, CachesEachLookupFormOnItsOwn) {
    auto& parent = engine::GameObject::Create("Parent");
    parent.AddComponent<Marker>();
    auto& child = engine::GameObject::Create("Child", parent.transform());
    auto& runner = child.AddComponent<BehaviourTreeRunner>();
    EXPECT_EQ(runner.GetCacheComponent<Marker>(), nullptr);
    // A type first looked up on the character itself is still found among its parents.
    EXPECT_EQ(runner.GetCacheComponentInParent<Marker>(), parent.GetComponent<Marker>());
    // An answer stays cached: a Marker added later is not seen by the self lookup.
    child.AddComponent<Marker>();
    EXPECT_EQ(runner.GetCacheComponent<Marker>(), nullptr);
}

TEST_F(RunnerTest, CachesChildrenLookupsWithAndWithoutInactiveObjects) {
    auto& character = engine::GameObject::Create("Character");
    auto& cone = engine::GameObject::Create("Cone", character.transform());
    auto& marker = cone.AddComponent<Marker>();
    cone.SetActive(false);
    auto& runner = character.AddComponent<BehaviourTreeRunner>();
    EXPECT_EQ(runner.GetCacheComponentInChildren<Marker>(false), nullptr);
    EXPECT_EQ(runner.GetCacheComponentInChildren<Marker>(true), &marker);
}

TEST_F(RunnerTest, NodesLookComponentsUpThroughTheirRunner) {
    auto& go = engine::GameObject::Create("E");
    auto& marker = go.AddComponent<Marker>();
    auto& runner = go.AddComponent<BehaviourTreeRunner>();
    Trace t;
    auto asset = TreeOf(Act(t, "A", {R}));
    runner.Set(*asset);
    Node* a = runner.CurrentTree()->nodes[1];
    Marker* aux = nullptr;
    EXPECT_EQ(a->GetComponent<Marker>(aux), &marker);
    EXPECT_EQ(aux, &marker);
    EXPECT_EQ(asset->nodes[1]->GetComponent<Marker>(), nullptr);  // the asset is bound to nothing
}

}  // namespace
