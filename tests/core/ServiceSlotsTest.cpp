// The engine's service slots: one service a type, a replaced one ended before it goes, every one
// ended newest first when the engine is torn down (after its objects, while the statics hold),
// and none carried into the next engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ServiceSlots.h"
#include "engine/core/Statics.h"

namespace {

std::vector<std::string> g_ended;
engine::Static<int> g_staticValue{0};

// A service that notes its end, and what it could still see then.
template <int N>
struct Service {
    explicit Service(std::string label) : name(std::move(label)) {}
    ~Service() {
        g_ended.push_back(name + (engine::Engine::HasCurrent() ? " engine" : " no-engine") +
                          " static=" + std::to_string(*g_staticValue) +
                          " objects=" + std::to_string(engine::Engine::Current().ObjectCount()));
    }
    std::string name;
};
using First = Service<1>;
using Second = Service<2>;

class ServiceSlotsTest : public ::testing::Test {
protected:
    void SetUp() override { g_ended.clear(); }
};

TEST_F(ServiceSlotsTest, OneServiceATypeAndAReplacedOneEnds) {
    engine::Engine engine;
    engine::ServiceSlots& slots = engine.services();
    EXPECT_EQ(slots.Find<First>(), nullptr);
    First& a = slots.Put(std::make_unique<First>("a"));
    Second& b = slots.Put(std::make_unique<Second>("b"));
    EXPECT_EQ(slots.Find<First>(), &a);
    EXPECT_EQ(slots.Find<Second>(), &b);

    First& c = slots.Put(std::make_unique<First>("c"));
    ASSERT_EQ(g_ended.size(), 1u);
    EXPECT_EQ(g_ended[0].rfind("a ", 0), 0u) << g_ended[0];
    EXPECT_EQ(slots.Find<First>(), &c);

    slots.Remove<Second>();
    EXPECT_EQ(slots.Find<Second>(), nullptr);
    slots.Remove<Second>();  // nothing left to end
    EXPECT_EQ(g_ended.size(), 2u);
}

TEST_F(ServiceSlotsTest, TeardownEndsServicesNewestFirstAfterTheObjectsBeforeTheStatics) {
    {
        engine::Engine engine;
        g_staticValue = 7;
        engine::GameObject::Create("Lives until the teardown");
        engine.services().Put(std::make_unique<First>("first"));
        engine.services().Put(std::make_unique<Second>("second"));
    }
    EXPECT_EQ(g_ended, (std::vector<std::string>{"second engine static=7 objects=0",
                                                 "first engine static=7 objects=0"}));
    engine::Engine next;
    EXPECT_EQ(next.services().Find<First>(), nullptr);
    EXPECT_EQ(next.services().Find<Second>(), nullptr);
}

TEST_F(ServiceSlotsTest, TheEngineMakesItsServicesWhenItIsMade) {
    engine::RunConfig config;
    config.seed = 5;
    std::uint64_t seedSeen = 0;
    engine::Engine engine(config, [&](engine::Engine& made) {
        seedSeen = made.config().seed;
        made.services().Put(std::make_unique<First>("made"));
    });
    EXPECT_EQ(seedSeen, 5u);
    ASSERT_NE(engine.services().Find<First>(), nullptr);
    EXPECT_EQ(engine.services().Find<First>()->name, "made");
}

}  // namespace
