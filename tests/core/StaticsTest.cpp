// Statics: every Static<T> goes back to its initial value when an Engine is torn down, after the
// teardown's destruction hooks have run, so each Engine starts from a clean program state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameError.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "tests/core/CoreTestSupport.h"

namespace coretest {
namespace {

// Starts at 5 rather than 0, so going back to the initial value differs from clearing to zero.
engine::Static<int> g_counter{5};
engine::Static<std::vector<std::string>> g_registry;
engine::Static<engine::Event<>> g_staticEvent;
engine::Static<engine::Component*> g_instance{nullptr};

// A singleton of the kind the game has: registers itself, and reads the registry as it goes.
class Registered : public engine::Component {
public:
    // seen belongs to the test and must outlive the engine, because the teardown writes to it and
    // the test reads it afterwards.
    explicit Registered(std::vector<std::string>& seen) : seen_(seen) {}

protected:
    void Awake() override {
        *g_instance = this;
        g_registry->push_back("registered");
    }
    void OnDestroy() override {
        // Records the statics as they are during destruction and leaves them alone, so the null
        // and empty values seen later can come only from the reset.
        seen_.push_back("instance " + std::string(*g_instance == this ? "set" : "unset") +
                        ", registry " + std::to_string(g_registry->size()));
    }

private:
    std::vector<std::string>& seen_;
};

TEST(Statics, TearingDownAnEngineResetsThemAfterTheDestructionHooks) {
    std::vector<std::string> seen;
    {
        // The block ends the engine's life; the checks after it see the state that the teardown
        // left.
        engine::Engine e;
        g_counter = 9;
        g_staticEvent->Subscribe([] {});
        engine::GameObject::Create("Singleton").AddComponent<Registered>(seen);
        e.StepFrames(3, 0.02f);
        EXPECT_EQ(*g_counter, 9);
        EXPECT_EQ(g_registry->size(), 1u);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"instance set, registry 1"}));
    EXPECT_EQ(*g_counter, 5);
    EXPECT_TRUE(g_registry->empty());
    EXPECT_FALSE(g_staticEvent->HasSubscribers());
    EXPECT_EQ(*g_instance, nullptr);
}

TEST(Statics, TheNextEngineStartsWithAFreshClockSceneAndRandomSource) {
    std::vector<float> firstDraws, secondDraws;
    // Each pass ends with a changed time scale, an extra object and two frames run, so the checks
    // at the start of the second pass would fail if these carried over.
    for (auto* draws : {&firstDraws, &secondDraws}) {
        engine::Engine e;
        EXPECT_EQ(e.ObjectCount(), 0u);
        EXPECT_EQ(engine::Time::frameCount(), 0);
        EXPECT_EQ(engine::Time::time(), 0);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().rootCount(), 0);
        for (int i = 0; i < 4; ++i) draws->push_back(engine::Random::Value());
        engine::Time::SetTimeScale(0.5f);
        engine::GameObject::Create("Leftover");
        e.StepFrames(2, 0.1f);
    }
    EXPECT_EQ(firstDraws, secondDraws) << "the random source is reset as well";
}

TEST(Statics, OnlyOneEngineRunsAtATime) {
    engine::Engine first;
    // The refused constructor must not disturb the first engine, which the next two checks confirm
    // is still current.
    EXPECT_THROW(engine::Engine second, engine::GameError);
    EXPECT_TRUE(engine::Engine::HasCurrent());
    EXPECT_EQ(&engine::Engine::Current(), &first);
}

}  // namespace
}  // namespace coretest
