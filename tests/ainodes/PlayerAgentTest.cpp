// The chase game's agents: the first one is the monster, a hand-over turns the old monster back
// into a victim, and the statics never hold a destroyed agent or a victim twice, and reset with
// the engine. The chase and evade nodes find their target interfaces on the agents.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/MaterialAsset.h"
#include "engine/scene/MeshRenderer.h"
#include "game/ai/agents/PlayerAgent.h"
#include "game/ai/behaviour/BehaviourTree.h"
#include "game/ai/behaviour/BehaviourTreeRunner.h"
#include "game/ai/behaviour/RootNode.h"
#include "game/ai/nodes/IsEvadeTarget.h"
#include "game/ai/nodes/SetClosestChaseTargetAsEvadeTarget.h"

namespace {

using BehaviourTreeSystem::Runtime::Core::BehaviourTree;
using BehaviourTreeSystem::Runtime::Core::BehaviourTreeRunner;
using BehaviourTreeSystem::Runtime::Core::Node;
using BehaviourTreeSystem::Runtime::Core::RootNode;
using engine::GameObject;
using Victims = std::vector<engine::Transform*>;

class PlayerAgentTest : public ::testing::Test {
protected:
    PlayerAgentTest() {
        normal.settings.color = {0, 0, 1, 1};
        monster.settings.color = {1, 0, 0, 1};
    }
    PlayerAgent& Agent(const std::string& name, engine::Vector3 at = {0, 0, 0}) {
        auto& o = GameObject::Create(name);
        o.SetActive(false);
        o.transform().SetPosition(at);
        auto& body = o.AddComponent<engine::MeshRenderer>();
        body.materialSettings = {engine::MaterialSettings{}};
        auto& agent = o.AddComponent<PlayerAgent>();
        agent.render = &body;
        agent.normalMaterial = &normal;
        agent.monsterMaterial = &monster;
        o.SetActive(true);
        return agent;
    }
    engine::Material* Shown(PlayerAgent& a) const { return a.render->materialPointers().at(0); }

    engine::Engine engine_;
    engine::MaterialAsset normal, monster;
};

TEST_F(PlayerAgentTest, TheFirstAgentIsTheMonsterAndAHandOverMakesTheOldOneAVictim) {
    PlayerAgent& a = Agent("A");
    PlayerAgent& b = Agent("B");
    EXPECT_EQ(PlayerAgent::Monster(), &a);
    EXPECT_EQ(a.gameObject().GetName(), "Monster A");
    EXPECT_EQ(Shown(a), &monster.Get());
    EXPECT_EQ(Shown(b), &normal.Get());
    EXPECT_EQ(PlayerAgent::Victims(), Victims{&b.transform()});

    b.Set(true);
    EXPECT_TRUE(b.IsMonster());
    EXPECT_FALSE(a.IsMonster());
    EXPECT_EQ(a.gameObject().GetName(), "A");
    EXPECT_EQ(b.gameObject().GetName(), "Monster B");
    EXPECT_EQ(Shown(a), &normal.Get());
    EXPECT_EQ(Shown(b), &monster.Get());
    EXPECT_EQ(PlayerAgent::Victims(), Victims{&a.transform()});

    // Asked again, nothing doubles: one prefix, one entry per victim.
    b.SetAsMonster();
    a.SetNormal();
    a.Set(false);
    EXPECT_EQ(b.gameObject().GetName(), "Monster B");
    EXPECT_EQ(PlayerAgent::Victims(), Victims{&a.transform()});

    // Both target interfaces: the victims to chase, the monster to flee from.
    EXPECT_EQ(&a.GetNavAgentTargets(), &PlayerAgent::Victims());
    EXPECT_EQ(a.GetNavAgentTarget(), &b.transform());
    b.SetNormal();
    EXPECT_EQ(PlayerAgent::Monster(), nullptr);
    EXPECT_EQ(a.GetNavAgentTarget(), nullptr);
    EXPECT_EQ(PlayerAgent::Victims(), (Victims{&a.transform(), &b.transform()}));
}

TEST_F(PlayerAgentTest, DestroyedAgentsLeaveBothStatics) {
    PlayerAgent& a = Agent("A");
    PlayerAgent& b = Agent("B");
    PlayerAgent& c = Agent("C");
    engine::DestroyImmediate(b.gameObject());
    EXPECT_EQ(PlayerAgent::Victims(), Victims{&c.transform()});
    engine::DestroyImmediate(a.gameObject());
    EXPECT_EQ(PlayerAgent::Monster(), nullptr);
    // The next agent created is the monster again.
    PlayerAgent& d = Agent("D");
    EXPECT_TRUE(d.IsMonster());
    EXPECT_EQ(PlayerAgent::Victims(), Victims{&c.transform()});
}

TEST(PlayerAgent, TheStaticsResetWithTheEngine) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine::Engine engine;
        // Each run starts from empty statics, whatever the last one left.
        EXPECT_EQ(PlayerAgent::Monster(), nullptr);
        EXPECT_TRUE(PlayerAgent::Victims().empty());
        GameObject::Create("E").AddComponent<PlayerAgent>();
        GameObject::Create("F").AddComponent<PlayerAgent>();
        EXPECT_NE(PlayerAgent::Monster(), nullptr);
        EXPECT_EQ(PlayerAgent::Victims().size(), 1u);
    }
}

TEST_F(PlayerAgentTest, TheChaseNodesPlayTheGameOnTheAgents) {
    PlayerAgent& hunter = Agent("Hunter", {0, 0, 0});
    PlayerAgent& nearVictim = Agent("Near", {2, 0, 0});
    Agent("Far", {6, 0, 0});
    auto& runner = hunter.gameObject().AddComponent<BehaviourTreeRunner>();
    runner.SetEnabled(false);
    auto tree = std::make_unique<BehaviourTree>();
    auto root = std::make_unique<RootNode>();
    auto isMonster = std::make_unique<IsEvadeTarget>();
    isMonster->child = std::make_unique<SetClosestChaseTargetAsEvadeTarget>();
    root->child = std::move(isMonster);
    tree->rootNode = std::move(root);
    runner.Set(*tree);

    // The monster tags the nearest victim, which becomes the monster; then it is no longer one.
    EXPECT_EQ(runner.CurrentTree()->Update(), Node::State::Success);
    EXPECT_TRUE(nearVictim.IsMonster());
    EXPECT_EQ(hunter.gameObject().GetName(), "Hunter");
    auto& condition = static_cast<IsEvadeTarget&>(*runner.CurrentTree()->rootNode->ChildAt(0));
    EXPECT_FALSE(condition.Condition());
}

}  // namespace
