// Scenes: start-up, loads over frames with their progress, the hold before activation, Single
// loads that replace the other scenes but not the DontDestroyOnLoad objects, and unloads.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameError.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "tests/core/CoreTestSupport.h"

namespace coretest {
namespace {

using engine::AsyncOperation;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;
using engine::Scene;
using engine::SceneManager;
using Lines = std::vector<std::string>;

// Scenes built in code: each path maps to a function that creates the scene's objects.
class TestSceneSource final : public engine::SceneSource {
public:
    using Builder = std::function<void(Scene&)>;
    explicit TestSceneSource(Trace& trace) : trace_(trace) {}
    // The entry is assigned, not inserted, so a second Add for the same path replaces the first
    // builder.
    void Add(const std::string& path, Builder builder) { builders_[path] = std::move(builder); }

    // The lookup fails before the trace line is written, so an unknown path leaves no "prepare"
    // line. The recipe takes its own copy of the builder, so a prepared load no longer depends on
    // the map.
    std::unique_ptr<Prepared> Prepare(const std::string& path) override {
        const auto it = builders_.find(path);
        if (it == builders_.end()) throw engine::GameError("Unknown scene " + path);
        trace_.Add("prepare " + path);
        return std::make_unique<Recipe>(it->second);
    }
    // The cast holds only because Prepare hands out nothing but Recipe objects. The "build" line
    // is written before the builder runs, so it stays in the trace even when the builder throws.
    void Build(Scene& scene, Prepared& prepared) override {
        trace_.Add("build " + scene.path());
        static_cast<Recipe&>(prepared).builder(scene);
    }

private:
    struct Recipe : Prepared {
        explicit Recipe(Builder b) : builder(std::move(b)) {}
        Builder builder;
    };
    Trace& trace_;
    std::map<std::string, Builder> builders_;
};

// The fixture only registers builders. Each test decides whether to Boot a first scene, so the
// frame number in front of a trace line counts the Steps that the test itself makes.
class SceneTest : public CoreTest {
protected:
    SceneTest() : source(std::make_shared<TestSceneSource>(trace)) {
        SceneManager::SetSource(source);
        // Each scene holds a root with a probe named after the scene, and a child with another.
        for (const char* name : {"Menu", "Level", "Bonus"}) {
            // name points to a string literal, so the captured pointer stays valid however late a
            // load runs the builder.
            source->Add(std::string("scenes/") + name + ".json", [this, name](Scene& scene) {
                GameObject& root = GameObject::Create(name, scene);
                // These two hooks are silenced so that the expected traces hold just Awake,
                // OnEnable, Start, Update, OnDisable and OnDestroy lines.
                root.AddComponent<Probe>(trace, name)
                    .Quiet(Hook::FixedUpdate)
                    .Quiet(Hook::LateUpdate);
                GameObject& child = GameObject::Create("Child", root.transform());
                child.AddComponent<Probe>(trace, std::string(name) + "Child")
                    .Quiet(Hook::FixedUpdate)
                    .Quiet(Hook::LateUpdate);
            });
        }
    }

    std::shared_ptr<TestSceneSource> source;
};

TEST_F(SceneTest, BootRunsTheStartupHooksAroundTheFirstScene) {
    // The phases are mixed here, so the expected trace shows that hooks are grouped by phase and
    // keep their registration order within one.
    engine.AddStartupHook(engine::StartupPhase::AfterFirstScene, [&] { trace.Add("after 1"); });
    engine.AddStartupHook(engine::StartupPhase::BeforeFirstScene, [&] { trace.Add("before 1"); });
    engine.AddStartupHook(engine::StartupPhase::BeforeFirstScene, [&] { trace.Add("before 2"); });
    engine.AddStartupHook(engine::StartupPhase::AfterFirstScene, [&] { trace.Add("after 2"); });

    engine.Boot("scenes/Menu.json");

    // No frame has run yet, hence the 0 in front of each line and no Start or Update. The parent
    // gets both Awake and OnEnable before its child gets either.
    EXPECT_EQ(trace.Lines(),
              (Lines{"0 before 1", "0 before 2", "0 prepare scenes/Menu.json",
                     "0 build scenes/Menu.json", "0 Menu.Awake", "0 Menu.OnEnable",
                     "0 MenuChild.Awake", "0 MenuChild.OnEnable", "0 after 1", "0 after 2"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    ASSERT_NE(SceneManager::GetActiveScene().Find("Menu/Child"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().Find("Menu/Child")->GetPath(), "Menu/Child");
    EXPECT_EQ(SceneManager::GetActiveScene().Find("Menu/Nobody"), nullptr);
}

TEST_F(SceneTest, AnAsyncLoadProgressesOverFramesAndHoldsUntilActivationIsAllowed) {
    const auto op = SceneManager::LoadSceneAsync("scenes/Level.json");
    // Must be set before the third Step, which would otherwise activate the scene.
    op->allowSceneActivation = false;
    int completions = 0;
    op->completed.Subscribe([&](AsyncOperation&) { ++completions; });

    // Starts with the value before any frame. Frame 1 prepares (0.45), frame 2 builds (0.9), and
    // frames 3 to 5 find the load held at 0.9, so six values are collected.
    std::vector<float> progress{op->progress()};
    for (int frame = 1; frame <= 5; ++frame) {
        engine.Step(0.02f);
        progress.push_back(op->progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0, 0.45f, 0.9f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(op->isDone());
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_FALSE(op->scene()->isLoaded());
    GameObject* level = op->scene()->Find("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->activeInHierarchy()) << "built but not active while held";
    EXPECT_EQ(trace.Lines(), (Lines{"1 prepare scenes/Level.json", "2 build scenes/Level.json"}));

    trace.Clear();
    op->allowSceneActivation = true;
    engine.Step(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(level->activeInHierarchy());
    // Activated before the frame's Start phase: the objects start and update in that frame.
    EXPECT_EQ(trace.Lines(), (Lines{"6 Level.Awake", "6 Level.OnEnable", "6 LevelChild.Awake",
                                    "6 LevelChild.OnEnable", "6 Level.Start", "6 LevelChild.Start",
                                    "6 Level.Update", "6 LevelChild.Update"}));
    // One more frame shows that completed is raised once, not on each Step after the load is done.
    engine.Step(0.02f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneTest, AFailedBuildLeavesNoSceneBehindAndIsNotRetried) {
    int builds = 0;
    source->Add("scenes/Broken.json", [&](Scene& scene) {
        ++builds;
        GameObject::Create("HalfBuilt", scene);
        throw engine::GameError("broken content");
    });
    const int before = SceneManager::sceneCount();
    auto op = SceneManager::LoadSceneAsync("scenes/Broken.json");
    engine.Step(0.02f);  // reads the file
    EXPECT_THROW(engine.Step(0.02f), engine::GameError);
    EXPECT_EQ(SceneManager::sceneCount(), before);
    EXPECT_EQ(SceneManager::GetSceneByPath("scenes/Broken.json"), nullptr);
    // A failed operation counts as done, so code that waits for isDone does not wait forever.
    EXPECT_TRUE(op->isDone());
    engine.StepFrames(3, 0.02f);  // nothing left to fail again
    EXPECT_EQ(builds, 1);
}

TEST_F(SceneTest, ASingleLoadReplacesTheOtherScenesButKeepsDontDestroyOnLoadObjects) {
    engine.Boot("scenes/Menu.json");
    Scene& menu = SceneManager::GetActiveScene();
    // Created in the active scene, Menu, so it would go with that scene if DontDestroyOnLoad did
    // not move it.
    GameObject& keeper = GameObject::Create("Keeper");
    keeper.AddComponent<Probe>(trace, "Keeper").Quiet(Hook::FixedUpdate).Quiet(Hook::LateUpdate);
    DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // plain pointer or the menu reference would dangle.
    const Ref<GameObject> menuRoot = menu.Find("Menu");
    const Ref<GameObject> menuChild = menu.Find("Menu/Child");
    engine.Step(0.02f);
    trace.Clear();

    const auto op = SceneManager::LoadSceneAsync("scenes/Level.json", LoadSceneMode::Single);
    // Frames 2 and 3 prepare and build Level; the swap waits for frame 4.
    engine.StepFrames(2, 0.02f);
    EXPECT_TRUE(menuRoot) << "the old scene lives on while the new one loads";
    EXPECT_TRUE(trace.Has("3 Menu.Update"));
    trace.Clear();
    engine.Step(0.02f);

    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(menuRoot);
    EXPECT_FALSE(menuChild);
    EXPECT_EQ(SceneManager::GetSceneByName("Menu"), nullptr);
    EXPECT_EQ(&SceneManager::GetActiveScene(), op->scene());
    EXPECT_EQ(keeper.scene().name(), "DontDestroyOnLoad");
    // The order inside one frame: the old scene is disabled, then destroyed, then the new one
    // wakes, then the Start calls run, and the updates come last. Keeper was there before the
    // Level objects and updates ahead of them; it has no OnDisable or OnDestroy line.
    EXPECT_EQ(trace.Lines(), (Lines{"4 Menu.OnDisable", "4 MenuChild.OnDisable", "4 Menu.OnDestroy",
                                    "4 MenuChild.OnDestroy", "4 Level.Awake", "4 Level.OnEnable",
                                    "4 LevelChild.Awake", "4 LevelChild.OnEnable", "4 Level.Start",
                                    "4 LevelChild.Start", "4 Keeper.Update", "4 Level.Update",
                                    "4 LevelChild.Update"}));
    EXPECT_EQ(engine.ObjectCount(), 3u);
}

TEST_F(SceneTest, DontDestroyOnLoadOnAChildMovesItsWholeHierarchy) {
    engine.Boot("scenes/Menu.json");
    GameObject* child = SceneManager::GetActiveScene().Find("Menu/Child");
    ASSERT_NE(child, nullptr);
    // Called on a child, the request moves the root Menu and everything below it. The path
    // Menu/Child therefore still resolves in the other scene, and the active scene is left with no
    // roots.
    DontDestroyOnLoad(*child);
    EXPECT_EQ(SceneManager::DontDestroyOnLoadScene().Find("Menu/Child"), child);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);

    SceneManager::LoadScene("scenes/Level.json", LoadSceneMode::Single);
    EXPECT_TRUE(child->IsAlive());
    EXPECT_EQ(child->scene().name(), "DontDestroyOnLoad");
}

TEST_F(SceneTest, AnUnloadDestroysTheScenesObjectsInTheNextFrame) {
    engine.Boot("scenes/Menu.json");
    SceneManager::LoadScene("scenes/Bonus.json");  // additive
    Scene* bonus = SceneManager::GetSceneByName("Bonus");
    ASSERT_NE(bonus, nullptr);
    // Made active so that the unload has to pick another active scene.
    SceneManager::SetActiveScene(*bonus);
    const Ref<GameObject> bonusRoot = bonus->Find("Bonus");
    std::vector<std::string> unloaded;
    SceneManager::sceneUnloaded().Subscribe([&](Scene& s) { unloaded.push_back(s.name()); });
    engine.Step(0.02f);
    trace.Clear();

    // The request takes effect in two parts: the name lookup stops finding the scene at once,
    // while the objects live until the next Step. A second request in between throws.
    const auto op = SceneManager::UnloadSceneAsync("Bonus");
    EXPECT_EQ(SceneManager::GetSceneByName("Bonus"), nullptr) << "unloading scenes are not found";
    EXPECT_TRUE(bonusRoot);
    EXPECT_THROW(SceneManager::UnloadSceneAsync("Bonus"), engine::GameError) << "already going";
    engine.Step(0.02f);

    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(bonusRoot);
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Bonus"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu") << "the active scene falls back";
    // There is no "2 Bonus.Update" line: the objects go before the frame's updates, whereas Menu
    // updates in that same frame.
    EXPECT_EQ(trace.Matching("Bonus"), (Lines{"2 Bonus.OnDisable", "2 BonusChild.OnDisable",
                                              "2 Bonus.OnDestroy", "2 BonusChild.OnDestroy"}));
    EXPECT_TRUE(trace.Has("2 Menu.Update"));
}

TEST_F(SceneTest, BadRequestsAreErrors) {
    engine.Boot("scenes/Menu.json");
    EXPECT_THROW(SceneManager::UnloadSceneAsync("Nowhere"), engine::GameError);
    EXPECT_THROW(SceneManager::UnloadSceneAsync("DontDestroyOnLoad"), engine::GameError);
    EXPECT_THROW(SceneManager::LoadScene("scenes/Nowhere.json"), engine::GameError);
    // The request itself does not throw, because the path is looked up only when the first Step
    // prepares the scene.
    SceneManager::LoadSceneAsync("scenes/Nowhere.json");
    EXPECT_THROW(engine.Step(0.02f), engine::GameError) << "an async load fails when it reads";
}

TEST_F(SceneTest, ASingleLoadLeavesScenesThatAreStillLoadingToFinish) {
    engine.Boot("scenes/Menu.json");
    // Two Single loads in flight; the first to activate must not pull the other one's scene
    // away from under it.
    const auto level = SceneManager::LoadSceneAsync("scenes/Level.json", LoadSceneMode::Single);
    const auto bonus = SceneManager::LoadSceneAsync("scenes/Bonus.json", LoadSceneMode::Single);
    bonus->allowSceneActivation = false;
    engine.StepFrames(3, 0.02f);
    ASSERT_TRUE(level->isDone());
    ASSERT_FALSE(bonus->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Menu"), nullptr);
    ASSERT_NE(SceneManager::GetSceneByName("Bonus"), nullptr);

    // And a synchronous Single load while the held one waits.
    SceneManager::LoadScene("scenes/Menu.json", LoadSceneMode::Single);
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    // Bonus was requested as Single, so its activation removes the Menu scene too, although that
    // was loaded after the request.
    bonus->allowSceneActivation = true;
    engine.Step(0.02f);

    ASSERT_TRUE(bonus->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Bonus");
    EXPECT_EQ(SceneManager::GetSceneByName("Menu"), nullptr);
    EXPECT_TRUE(SceneManager::GetActiveScene().Find("Bonus/Child")->activeInHierarchy());
    // Just Bonus and its child, so no object of Menu or Level was left behind.
    EXPECT_EQ(engine.ObjectCount(), 2u);
}

TEST_F(SceneTest, AnUnloadOvertakenByASingleLoadCompletesQuietly) {
    engine.Boot("scenes/Menu.json");
    SceneManager::LoadScene("scenes/Bonus.json");
    // The unload is still pending when the Single load below removes Bonus at once. The next Step
    // must then finish this operation without raising sceneUnloaded for the scene a second time.
    const auto unload = SceneManager::UnloadSceneAsync("Bonus");
    int unloaded = 0;
    SceneManager::sceneUnloaded().Subscribe([&](Scene&) { ++unloaded; });
    SceneManager::LoadScene("scenes/Level.json", LoadSceneMode::Single);  // removes Bonus now
    engine.Step(0.02f);

    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(unloaded, 2) << "Menu and Bonus, once each";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_EQ(engine.ObjectCount(), 2u);
}

TEST_F(SceneTest, ASceneThatIsStillLoadingCannotBeUnloaded) {
    engine.Boot("scenes/Menu.json");
    const auto load = SceneManager::LoadSceneAsync("scenes/Level.json");
    load->allowSceneActivation = false;
    engine.StepFrames(2, 0.02f);
    ASSERT_NE(SceneManager::GetSceneByName("Level"), nullptr);

    EXPECT_THROW(SceneManager::UnloadSceneAsync("Level"), engine::GameError);
    load->allowSceneActivation = true;
    engine.Step(0.02f);
    EXPECT_TRUE(load->isDone());
    SceneManager::UnloadSceneAsync("Level");
    engine.Step(0.02f);
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
}

TEST_F(SceneTest, ObjectsMadeByTheHooksOfAnUnloadingSceneGoWithIt) {
    engine.Boot("scenes/Menu.json");
    Ref<GameObject> made;
    GameObject* menu = SceneManager::GetActiveScene().Find("Menu");
    // Runs while Menu is being destroyed, so the new object appears after the teardown of its
    // scene has begun.
    menu->GetComponent<Probe>()->On(Hook::OnDestroy, [&] {
        // Made in the active scene, which is still the one going away.
        made = &GameObject::Create("Made");
        made->AddComponent<Probe>(trace, "Made");
    });
    SceneManager::LoadScene("scenes/Level.json", LoadSceneMode::Single);

    EXPECT_FALSE(made);
    // An empty Ref alone could also mean that the object was never made; the two trace lines prove
    // that it lived and got its OnDestroy.
    EXPECT_TRUE(trace.Has("0 Made.Awake"));
    EXPECT_TRUE(trace.Has("0 Made.OnDestroy"));
    EXPECT_EQ(engine.ObjectCount(), 2u);
    engine.Step(0.02f);
}

TEST(SceneNames, NameFromPathDropsTheFoldersAndTheJsonExtension) {
    // The folder part ends at the last slash, so "a/b/" leaves an empty name. ".json" is kept
    // whole, since dropping the extension would leave nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"content/scenes/Level01.json", "Level01"},
        {"scenes/Level01", "Level01"},
        {"Level01.json", "Level01"},
        {".json", ".json"},
        {"a/b/", ""},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(SceneManager::NameFromPath(path), name) << path;
    }
}

}  // namespace
}  // namespace coretest
