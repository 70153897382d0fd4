// The development overlay of a running tree: hidden until its key, then the shown character's
// tree, refreshed every frame; the next key moves on to the next character.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "game/ai/behaviour/BehaviourTreeRunner.h"
#include "game/ai/behaviour/TreeOverlay.h"
#include "tests/behaviour/BehaviourTestSupport.h"

namespace {

using namespace bttest;
using BehaviourTreeSystem::Runtime::Core::BehaviourTreeRunner;
using BehaviourTreeSystem::Runtime::Core::TreeOverlay;

// Two characters run copies of one asset, so the overlay's header can differ only in the
// character's name. The scripted action answers R, which keeps the trees running for the whole
// test.
TEST(TreeOverlay, ToggleShowsTheTreeAndNextMovesToTheNextCharacter) {
    engine::Engine engine;
    Trace t;
    auto asset = TreeOf(Act(t, "walk", {R}));
    asset->SetName("Walker");
    for (const char* name : {"Enemy 1", "Enemy 2"}) {
        engine::GameObject::Create(name).AddComponent<BehaviourTreeRunner>().Set(*asset);
    }
    TreeOverlay& overlay = TreeOverlay::Create();
    // Runs one frame with the key down and one with it up. Without the release, pressing kNextKey
    // twice in a row would not be two separate presses.
    auto press = [&](const char* key) {
        engine::Input::PushKeyDown(key);
        engine.Step(1.0f / 60);
        engine::Input::PushKeyUp(key);
        engine.Step(1.0f / 60);
    };
    engine.Step(1.0f / 60);
    EXPECT_FALSE(overlay.Visible());
    press(TreeOverlay::kToggleKey);
    ASSERT_TRUE(overlay.Visible());
    // Calling rfind with position 0 can match only at the start, so a result of 0 means the text
    // begins with this header.
    EXPECT_EQ(overlay.Shows().rfind("tree of Enemy 1 (Walker): Running, last node Scripted\n", 0),
              0u)
        << overlay.Shows();
    EXPECT_NE(overlay.Shows().find("Scripted: Running, started, reached  <- last"),
              std::string::npos);
    press(TreeOverlay::kNextKey);
    EXPECT_EQ(overlay.Shows().rfind("tree of Enemy 2", 0), 0u) << overlay.Shows();
    // With two characters, the second press wraps round to the first.
    press(TreeOverlay::kNextKey);
    EXPECT_EQ(overlay.Shows().rfind("tree of Enemy 1", 0), 0u);
    press(TreeOverlay::kToggleKey);
    EXPECT_FALSE(overlay.Visible());
}

}  // namespace
