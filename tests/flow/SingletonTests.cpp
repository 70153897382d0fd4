// Settings-asset singletons and their initializer, scene singletons, the two lighter registries,
// the global update object and the settings registry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/bases/GlobalUpdate.h"
#include "game/bases/MonoSingleton.h"
#include "game/bases/QuickComponentSingleton.h"
#include "game/bases/RuntimeScriptableSingletonInitializer.h"
#include "game/bases/ScriptableSettings.h"
#include "game/flow/ScenesManager.h"
#include "tests/support/AssetFactory.h"
#include "tests/support/ErrorCapture.h"

namespace {

// Checks which object becomes the one instance of its type, when it does so, and what happens to
// rivals, then how level and bonus numbers become scene paths. The Manager assets append their
// names through g_initOrder, which points at the running fixture's list from SetUp to TearDown, so
// a test can read the order of initialization back. Registration is static and shared between
// tests that reuse a type; SingletonStatics shows that it does not carry over to the next engine.
// Component tests set fields on an inactive object and then activate it, since activation is what
// registers.
std::vector<std::string>* g_initOrder = nullptr;

// Each priority makes a separate type with its own instance, so managers of different priorities
// can be registered side by side.
template <int Priority>
class Manager : public RuntimeScriptableSingleton<Manager<Priority>> {
public:
    int InitializationPriority() const override { return Priority; }
    // The base registers first; if it throws, the name never reaches the order list.
    void InitializeSingleton() override {
        RuntimeScriptableSingleton<Manager<Priority>>::InitializeSingleton();
        // The base depends on the template parameter, so GetName is only found through this->.
        if (g_initOrder) g_initOrder->push_back(this->GetName());
    }
};
class OtherManager : public RuntimeScriptableSingleton<OtherManager> {};
// No test may initialize this type: the error for an instance asked for too early relies on it.
class NeverListed : public RuntimeScriptableSingleton<NeverListed> {};

using testsupport::MakeAsset;

class SingletonTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::LogCapture log;
    std::vector<std::string> order;
    void SetUp() override { g_initOrder = &order; }
    // Reset before the order member is destroyed, so the global never points at a dead list.
    void TearDown() override { g_initOrder = nullptr; }
};

TEST_F(SingletonTest, InitializerRunsHighestPriorityFirstAndLogsEachAsset) {
    auto zeroA = MakeAsset<Manager<0>>("ZeroA");
    auto late = MakeAsset<Manager<-1>>("Late");
    auto early = MakeAsset<Manager<3>>("Early");
    auto other = MakeAsset<OtherManager>("Other");
    RuntimeScriptableSingletonInitializer init;
    // Listed out of order on purpose: priorities -1, 0 and 3 must come out as 3, 0, -1.
    // OtherManager does not write to the order list, so its place is not checked.
    init.elements = {late.get(), zeroA.get(), early.get(), other.get()};
    init.InitializeElements();
    EXPECT_EQ(order, (std::vector<std::string>{"Early", "ZeroA", "Late"}));
    EXPECT_EQ(RuntimeScriptableSingletonInitializer::Instance(), &init);
    EXPECT_EQ(&Manager<-1>::Instance(), late.get());
    // A heading and one line for each of the four assets; the ASSERT also guards the access to
    // Lines()[0].
    ASSERT_GE(log.Lines().size(), 5u);
    EXPECT_EQ(log.Lines()[0], "<COLOR=white>---RuntimeScriptableSingleton Initializer---</color>");
    // The lowest priority is logged last, with its number between the bars.
    const std::string lateLine =
        " <Color=white> |-1|</color> <Color=green> " + late->ToString() + "  </color> ";
    EXPECT_EQ(log.Lines().back(), lateLine);
    EXPECT_NE(late->ToString().find("Late ("), std::string::npos);
}

TEST_F(SingletonTest, ErrorsCarryTheirExactMessages) {
    auto a = MakeAsset<OtherManager>("A");
    auto b = MakeAsset<OtherManager>("B");
    auto editorOnly = MakeAsset<Manager<5>>("EditorOnly");
    // With this flag off, InitializeSingleton refuses the asset.
    editorOnly->includeInBuild = false;
    RuntimeScriptableSingletonInitializer first;
    RuntimeScriptableSingletonInitializer second;
    struct Case {
        const char* what;
        std::function<void()> run;
        std::string message;
    } cases[] = {
        {"instance before init", [] { NeverListed::Instance(); }, "NeverListed not initialized."},
        {"editor-only asset", [&] { editorOnly->InitializeSingleton(); },
         "Initializing EDITOR ONLY RuntimScriptableSingleton " +
             engine::FullTypeName<Manager<5>>()},
        {"two assets of one type",
         [&] {
             // This call succeeds and takes the type, so the captured message comes from the
             // second asset.
             a->InitializeSingleton();
             b->InitializeSingleton();
         },
         "Singleton error " + engine::FullTypeName<OtherManager>()},
        {"initializer twice",
         [&] {
             // The elements list is empty, yet the call still claims the initializer's place,
             // which is enough to make the second one fail.
             first.InitializeElements();
             second.InitializeElements();
         },
         "RuntimeScriptableSingletonInitializer already initialized"},
    };
    // The cases share one engine and run in order; the check after the loop needs the registration
    // left by the two-assets case.
    for (const auto& c : cases) EXPECT_EQ(testsupport::ErrorOf(c.run), c.message) << c.what;
    EXPECT_EQ(&OtherManager::Instance(), a.get());  // the first stays
}

// Stands outside the fixture because it needs two engines, one after the other.
TEST(SingletonStatics, ResetWithTheEngine) {
    // Declared before the first engine so that the asset outlives it: what disappears is the
    // registration, not the asset.
    auto a = MakeAsset<OtherManager>("A");
    {
        engine::Engine first;
        a->InitializeSingleton();
        EXPECT_TRUE(OtherManager::IsInitialized());
    }
    engine::Engine second;
    EXPECT_FALSE(OtherManager::IsInitialized());
}

class Screen : public MonoSingleton<Screen> {};

TEST_F(SingletonTest, SecondSceneSingletonDestroysItsObjectAndFails) {
    auto& first = engine::GameObject::Create("First").AddComponent<Screen>();
    auto& second = engine::GameObject::Create("Second");
    // The object is active, so the component registers inside AddComponent and the error comes out
    // of that call.
    const std::string message = testsupport::ErrorOf([&] { second.AddComponent<Screen>(); });
    // rfind with position 0 is a starts-with test; the text after the bracket is not compared.
    EXPECT_EQ(message.rfind("Mono Singleton Instance Error Second (", 0), 0u) << message;
    EXPECT_EQ(Screen::Instance(), &first);
    // A Ref turns false once its object is gone, while the plain reference could not be checked
    // after the Step that carries out the destruction.
    engine::Ref<engine::GameObject> secondRef(&second);
    engine.Step(0.016f);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Screen::Instance(), &first);
}

TEST_F(SingletonTest, SceneSingletonStartHooks) {
    auto& object = engine::GameObject::Create("Screen");
    // Kept inactive until both flags are set and the listener is subscribed, so that activation
    // and the first frame find them in place.
    object.SetActive(false);
    auto& screen = object.AddComponent<Screen>();
    screen.setInactiveOnStart = true;
    screen.dontDestroyOnLoad = true;
    Screen* announced = nullptr;
    engine::ScopedSubscription<Screen*> s(Screen::OnInitialized(),
                                          [&](Screen* p) { announced = p; });
    object.SetActive(true);
    engine.Step(0.016f);
    EXPECT_EQ(announced, &screen);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(&object.scene(), &engine::SceneManager::DontDestroyOnLoadScene());
    // Clears Instance() at once, with no Step in between.
    Screen::DestroyInstance();
    EXPECT_EQ(Screen::Instance(), nullptr);
}

struct Marker : engine::Component {};
struct OtherMarker : engine::Component {};

TEST_F(SingletonTest, QuickSingletonFirstWinsAndUnknownTypeFails) {
    // Builds the object inactive so that targetComponent is set before activation publishes it.
    // The explicit return type lets the braces form the pair.
    auto make = [](const char* name) -> std::pair<engine::GameObject*, Marker*> {
        auto& o = engine::GameObject::Create(name);
        o.SetActive(false);
        auto& m = o.AddComponent<Marker>();
        o.AddComponent<QuickComponentSingleton>().targetComponent = &m;
        o.SetActive(true);
        return {&o, &m};
    };
    auto [firstObject, firstMarker] = make("A");
    auto [secondObject, secondMarker] = make("B");
    engine::Ref<engine::GameObject> second(secondObject);
    EXPECT_EQ(&QuickComponentSingleton::Get<Marker>(), firstMarker);
    engine.Step(0.016f);
    EXPECT_FALSE(second);  // the duplicate destroyed its own object
    EXPECT_EQ(&QuickComponentSingleton::Get<Marker>(), firstMarker);
    // Nothing published this type, and Get throws instead of returning null.
    EXPECT_THROW(QuickComponentSingleton::Get<OtherMarker>(), engine::GameError);
    // Destroying the publisher frees the type; the duplicate is long gone and does not step in.
    engine::Destroy(*firstObject);
    engine.Step(0.016f);
    EXPECT_THROW(QuickComponentSingleton::Get<Marker>(), engine::GameError);
}

TEST_F(SingletonTest, QuickSingletonWhoseTargetGoesFirstFailsPlainly) {
    // The published component lives on its own root, destroyed before the publisher.
    auto& targetObject = engine::GameObject::Create("Target");
    auto& marker = targetObject.AddComponent<Marker>();
    auto& publisher = engine::GameObject::Create("Publisher");
    publisher.SetActive(false);
    publisher.AddComponent<QuickComponentSingleton>().targetComponent = &marker;
    publisher.SetActive(true);
    // ASSERT, because the rest only means something if the marker was published before its object
    // goes.
    ASSERT_EQ(&QuickComponentSingleton::Get<Marker>(), &marker);
    engine::Destroy(targetObject);
    // Only the target's object is destroyed here; the publisher lives on and still refers to it.
    engine.Step(0.016f);
    EXPECT_THAT(testsupport::ErrorOf([&] { (void)QuickComponentSingleton::Get<Marker>(); }),
                testing::HasSubstr("has been destroyed"))
        << "a destroyed component was handed out";
    // A newcomer may take the free type; the old publisher's end leaves it published.
    auto& again = engine::GameObject::Create("Again");
    again.SetActive(false);
    auto& second = again.AddComponent<Marker>();
    again.AddComponent<QuickComponentSingleton>().targetComponent = &second;
    again.SetActive(true);
    EXPECT_EQ(&QuickComponentSingleton::Get<Marker>(), &second);
    engine::Destroy(publisher);  // under the sanitizers: reads nothing of the destroyed target
    engine.Step(0.016f);
    // The old publisher's entry was already taken over, so its end must not remove the entry by
    // type alone.
    EXPECT_EQ(&QuickComponentSingleton::Get<Marker>(), &second);
}

TEST_F(SingletonTest, ReplaceableSingletonNewestWins) {
    // Returns a Ref instead of a reference because the first object is destroyed during the test.
    auto make = [](const char* name) {
        auto& o = engine::GameObject::Create(name);
        o.SetActive(false);
        auto& m = o.AddComponent<Marker>();
        o.AddComponent<ReplaceableSingleton>().target = &m;
        o.SetActive(true);
        return engine::Ref<engine::GameObject>(&o);
    };
    auto first = make("A");
    auto second = make("B");
    // Entries are keyed by the full type name of the target, not of the registry component.
    const std::string id = engine::FullTypeName<Marker>();
    // The new entry is in place on activation, before the Step that removes the old object.
    EXPECT_EQ(ReplaceableSingleton::Singletons().at(id), second);
    engine.Step(0.016f);
    EXPECT_FALSE(first);  // replaced and destroyed; its destruction left the new entry alone
    EXPECT_EQ(ReplaceableSingleton::Singletons().at(id), second);
}

TEST_F(SingletonTest, GlobalUpdateIsCreatedOnFirstUseAndKeepsTheSubscription) {
    EXPECT_FALSE(GlobalUpdate::initialized());
    int updates = 0, late = 0, fixed = 0;
    // Asking for the event is what creates the object: initialized() was false just above, and no
    // other call comes between.
    const auto token = GlobalUpdate::OnUpdateEvent().Subscribe([&] { ++updates; });
    // The token is dropped here and below, yet the subscription stays: both counters still reach
    // 3.
    GlobalUpdate::OnLateUpdateEvent().Subscribe([&] { ++late; });
    GlobalUpdate::OnFixedUpdateEvent().Subscribe([&] { ++fixed; });
    ASSERT_NE(GlobalUpdate::instance(), nullptr);
    EXPECT_EQ(GlobalUpdate::instance()->GetName(), "Global Update");
    EXPECT_EQ(&GlobalUpdate::instance()->gameObject().scene(),
              &engine::SceneManager::DontDestroyOnLoadScene());
    GlobalUpdate::Initialize();   // later calls change nothing
    // Frames of 0.02 match the fixed step, giving one fixed update per frame and 3 for each
    // counter.
    engine.StepFrames(3, 0.02f);  // created during set-up: starts in frame 1, updates from then on
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(late, 3);
    EXPECT_EQ(fixed, 3);
    GlobalUpdate::OnUpdateEvent().Unsubscribe(token);
    engine.Step(0.02f);
    EXPECT_EQ(updates, 3);
}

class AudioSettings : public ScriptableSettings {};
class GraphicsSettings : public ScriptableSettings {};

TEST_F(SingletonTest, SettingsRegistryFindsPagesByType) {
    auto manager = MakeAsset<ScriptableSettingsManager>("ScriptableSettingsManager");
    auto audio = MakeAsset<AudioSettings>("Audio");
    auto graphics = MakeAsset<GraphicsSettings>("Graphics");
    // Graphics is left out at first, so its lookup fails although the asset exists.
    manager->scriptableSettings = {audio.get()};
    // Has to come before the static lookups, which go through the registered manager.
    manager->InitializeSingleton();
    EXPECT_EQ(&ScriptableSettings::GetDefault<AudioSettings>(), audio.get());
    EXPECT_THROW(ScriptableSettingsManager::Get<GraphicsSettings>(), engine::GameError);
    manager->scriptableSettings.push_back(graphics.get());  // a missing key rebuilds the map
    EXPECT_EQ(&ScriptableSettingsManager::Get<GraphicsSettings>(), graphics.get());
    EXPECT_EQ(audio->TabName(), "Audio");
}

}  // namespace

namespace {

// With looping, the index wraps by the list size: 3 gives 3 % 3 = 0, scenes/a, and 7 gives 1,
// scenes/b. Without it, an index past the end or below 0 throws.
TEST(ScenesManagerLevels, LevelPathsLoopAndAnEmptyListFails) {
    engine::Engine engine;
    ScenesManager scenes;
    scenes.levels = {"scenes/a", "scenes/b", "scenes/c"};
    struct Case {
        int index;
        bool loop;
        const char* path;  // null: an error
    } cases[] = {
        {0, true, "scenes/a"},  {2, true, "scenes/c"}, {3, true, "scenes/a"}, {7, true, "scenes/b"},
        {2, false, "scenes/c"}, {3, false, nullptr},   {-1, false, nullptr},
    };
    for (const auto& c : cases) {
        if (c.path) {
            EXPECT_EQ(scenes.GetLevelPath(c.index, c.loop), c.path) << c.index;
        } else {
            EXPECT_THROW((void)scenes.GetLevelPath(c.index, c.loop), engine::GameError) << c.index;
        }
    }
    scenes.levels.clear();
    // Looping cannot help here, as there is no size to wrap by, so the empty list has to throw as
    // well.
    EXPECT_THROW((void)scenes.GetLevelPath(0, true), engine::GameError);
    EXPECT_THROW(scenes.Unload("Level"), engine::GameError) << "an id that holds no scene";
}

TEST(ScenesManagerLevels, BonusLevelsTakeTheVariantsInTurnOrTheOneBonusScene) {
    engine::Engine engine;
    ScenesManager scenes;
    scenes.bonusLevel = "scenes/bonus";
    // While bonusLevels is empty, the number does not matter.
    for (const int number : {0, 1, 5}) EXPECT_EQ(scenes.GetBonusLevelPath(number), "scenes/bonus");
    // Once the list has entries it takes precedence over bonusLevel, which is still set.
    scenes.bonusLevels = {"scenes/x", "scenes/y", "scenes/z"};
    // 7 wraps to 7 % 3 = 1, scenes/y. -1 must give the last entry, though in C++ -1 % 3 is -1, so
    // a bare remainder would not do as an index.
    const std::pair<int, const char*> cases[] = {
        {0, "scenes/x"}, {1, "scenes/y"}, {2, "scenes/z"},
        {3, "scenes/x"}, {7, "scenes/y"}, {-1, "scenes/z"},
    };
    for (const auto& [number, path] : cases) EXPECT_EQ(scenes.GetBonusLevelPath(number), path);
}

}  // namespace
