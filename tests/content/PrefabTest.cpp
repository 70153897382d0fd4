// Prefabs: instances in scenes with overrides, instantiation from code, duplication of live
// objects with references inside the copy remapped, and prefab references in fields.
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonFieldWriter.h"
#include "engine/content/Prefabs.h"
#include "engine/core/GameError.h"
#include "engine/core/SceneManager.h"
#include "tests/content/ContentTestSupport.h"

using namespace engine;
using namespace content_test;

namespace {

// "Coin": its Probe points inside the prefab (relative paths, "" = the root) and at an asset.
constexpr const char* kCoin = R"({ "name": "Coin", "position": [0, 1, 0],
  "components": [ { "type": "Probe", "fields": {
      "target": "Mesh/Shine", "anchor": "", "peer": "Mesh", "settings": "Main", "count": 1,
      "group": ["Mesh", "Mesh/Shine"] } } ],
  "children": [ { "name": "Mesh", "components": [ { "type": "Probe", "fields": { "target": "" } } ],
                  "children": [ { "name": "Shine", "active": false } ] } ] })";

class Prefab : public ContentTest {
protected:
    // Only writes the files. Each test calls Boot() itself, after adding its own scenes, prefabs
    // or assets.
    void SetUp() override {
        Write("prefabs/Coin.json", kCoin);
        Write("assets/Main.json", R"({ "type": "Settings" })");
    }
};

// Two instances of one prefab stand side by side: "Gold" with changes and one left as it is. Each
// has to resolve the prefab's relative paths inside itself.
TEST_F(Prefab, SceneInstancesResolveInsideThemselvesAndTakeOverrides) {
    Write("scenes/Level.json", R"({ "objects": [
        { "name": "Spot" },
        { "prefab": "Coin", "name": "Gold", "position": [5, 0, 0], "overrides": [
            { "component": "Probe", "fields": { "count": 9, "group": ["Spot", "Spot", "Spot"] } },
            { "object": "Mesh", "component": "Probe", "fields": { "label": "mesh" } } ],
          "children": [ { "name": "Extra" } ] },
        { "prefab": "Coin" } ] })");
    Boot();
    Scene& scene = SceneManager::LoadScene("scenes/Level");

    GameObject& gold = *scene.Find("Gold");
    // The position on the instance entry replaces the prefab's [0, 1, 0].
    EXPECT_EQ(gold.transform().localPosition(), Vector3(5, 0, 0));
    const Probe& root = *gold.GetComponent<Probe>();
    EXPECT_EQ(root.count, 9);
    EXPECT_EQ(root.target.Get(), scene.Find("Gold/Mesh/Shine"));
    // The empty path means the root of the instance, here Gold and not the template.
    EXPECT_EQ(root.anchor.Get(), &gold.transform());
    EXPECT_EQ(root.peer.Get(), scene.Find("Gold/Mesh")->GetComponent<Probe>());
    // The override replaces the prefab's list; its paths are the scene's.
    ASSERT_EQ(root.group.size(), 3u);
    // "Spot" lies outside the instance, so it is found only if override paths start at the scene.
    for (const auto& g : root.group) EXPECT_EQ(g.Get(), scene.Find("Spot"));
    // Assets aren't copied per instance; the reference leads to the same object that Load returns.
    EXPECT_EQ(root.settings.Get(), &AssetDatabase::Load<Settings>("Main"));
    EXPECT_EQ(scene.Find("Gold/Mesh")->GetComponent<Probe>()->label, "mesh");
    // Children on the instance entry are added beside the prefab's own, so "Mesh" and "Extra" both
    // exist under Gold.
    EXPECT_NE(scene.Find("Gold/Extra"), nullptr);

    // An entry without a name takes the prefab's name. Its count of 1 also shows that Gold's
    // overrides didn't leak into the shared template.
    GameObject& plain = *scene.Find("Coin");
    EXPECT_EQ(plain.transform().localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(plain.GetComponent<Probe>()->count, 1);
    EXPECT_EQ(plain.GetComponent<Probe>()->target.Get(), scene.Find("Coin/Mesh/Shine"));
}

TEST_F(Prefab, InstantiateCopiesTheTemplateWithReferencesRemapped) {
    Boot();
    GameObject& parent = GameObject::Create("Parent");
    GameObject& a = Prefabs::Instantiate("Coin", &parent.transform());
    GameObject& b = Prefabs::Instantiate("Coin");

    // Both copies go through the same checks, each against its own children. A reference still
    // pointing at the template or at the other copy would fail here.
    for (GameObject* copy : {&a, &b}) {
        const Probe& p = *copy->GetComponent<Probe>();
        // ASSERT, because the following lines dereference the result.
        ASSERT_NE(copy->transform().Find("Mesh/Shine"), nullptr);
        EXPECT_EQ(p.target.Get(), &copy->transform().Find("Mesh/Shine")->gameObject());
        EXPECT_EQ(p.anchor.Get(), &copy->transform());
        ASSERT_EQ(p.group.size(), 2u);
        EXPECT_EQ(p.group[0].Get(), &copy->transform().Find("Mesh")->gameObject());
        EXPECT_EQ(p.peer.Get(), copy->transform().Find("Mesh")->gameObject().GetComponent<Probe>());
        EXPECT_EQ(p.settings.Get(), &AssetDatabase::Load<Settings>("Main"));  // outside: kept
        // The copy's own Awake ran once, and the next check shows that its references were already
        // in place by then.
        EXPECT_EQ(p.awakeCount, 1);
        EXPECT_TRUE(p.peerSetAtAwake);
        // The inactive state of "Shine" is carried over from the template.
        EXPECT_FALSE(copy->transform().Find("Mesh/Shine")->gameObject().activeSelf());
    }
    EXPECT_EQ(a.transform().parent(), &parent.transform());
    // Without a parent the copy becomes a root of the active scene.
    EXPECT_EQ(b.transform().parent(), nullptr);
    EXPECT_EQ(&b.scene(), &SceneManager::GetActiveScene());
    EXPECT_EQ(b.transform().position(), Vector3(0, 1, 0));

    // The template itself never runs hooks and is not part of any loaded scene.
    GameObject& coin = Prefabs::Template("Coin");
    EXPECT_EQ(coin.GetComponent<Probe>()->awakeCount, 0);
    EXPECT_FALSE(coin.activeInHierarchy());
    EXPECT_NE(&coin, &a);
}

// Copies an object built in code, with no prefab file behind it. References to objects inside the
// copied tree must lead to the copies, and others stay as they are.
TEST_F(Prefab, DuplicatesALiveObject) {
    Boot();
    GameObject& outside = GameObject::Create("Outside");
    GameObject& original = GameObject::Create("Original");
    original.transform().SetLocalPosition({3, 0, 0});
    GameObject& child = GameObject::Create("Child", original.transform());
    Probe& p = original.AddComponent<Probe>();
    Spinner& s = child.AddComponent<Spinner>();
    // Being disabled is state of the component itself and not one of Spinner's fields, so it has
    // to be copied separately.
    s.SetEnabled(false);
    s.speed = 2.5f;
    // References run both ways, from child to root here and from root to child below. Whichever
    // object is copied first, one reference names an object copied later.
    s.pivot = &original;
    p.count = 4;
    p.tint = {0.1f, 0.2f, 0.3f, 0.4f};
    p.target = &child;
    p.anchor = &child.transform();
    // The three cases of remapping in one list: an outside object is kept, an inside one is
    // replaced by its copy, and null stays null without shifting the entries.
    p.group = {&outside, &child, nullptr};
    p.phases = {Tuning{7, {1}}};

    GameObject& copy = Prefabs::Instantiate(original);
    EXPECT_EQ(copy.GetName(), "Original");
    EXPECT_EQ(copy.transform().position(), Vector3(3, 0, 0));
    GameObject& copyChild = copy.transform().GetChild(0).gameObject();
    const Probe& q = *copy.GetComponent<Probe>();
    EXPECT_EQ(q.count, 4);
    EXPECT_EQ(q.tint, p.tint);
    EXPECT_EQ(q.target.Get(), &copyChild);
    EXPECT_EQ(q.anchor.Get(), &copyChild.transform());
    ASSERT_EQ(q.group.size(), 3u);
    EXPECT_EQ(q.group[0].Get(), &outside);
    EXPECT_EQ(q.group[1].Get(), &copyChild);
    EXPECT_EQ(q.group[2].Get(), nullptr);
    ASSERT_EQ(q.phases.size(), 1u);
    EXPECT_FLOAT_EQ(q.phases[0].speed, 7);
    const Spinner& t = *copyChild.GetComponent<Spinner>();
    EXPECT_FALSE(t.enabled());
    EXPECT_FLOAT_EQ(t.speed, 2.5f);
    EXPECT_EQ(t.pivot.Get(), &copy);
    // Remapping must write to the copy only.
    EXPECT_EQ(p.target.Get(), &child);  // the original is untouched
}

// The copy becomes a child of the tree it is made from. If that tree were still being walked once
// the copy was attached, the copy would be found as a child of "Child" and copied again.
TEST_F(Prefab, ACopyPlacedInsideItsOriginalIsNotCopiedAgain) {
    Boot();
    GameObject& original = GameObject::Create("Original");
    GameObject& child = GameObject::Create("Child", original.transform());
    GameObject& copy = Prefabs::Instantiate(original, &child.transform());
    EXPECT_EQ(copy.transform().parent(), &child.transform());
    ASSERT_EQ(copy.transform().childCount(), 1);
    // This is the copied "Child". It has no children, as the original had none before the call.
    EXPECT_EQ(copy.transform().GetChild(0).childCount(), 0);
}

// Left out of ComponentRegistry on purpose. AddComponent accepts it, but copying does not.
class Unregistered : public Component {};

TEST_F(Prefab, DuplicatingAnUnregisteredComponentFailsAndLeavesNothing) {
    Boot();
    GameObject& original = GameObject::Create("Original");
    original.AddComponent<Unregistered>();
    // Counted with the original in place, so a copy abandoned halfway would show as a difference.
    const std::size_t before = engine_->ObjectCount();
    EXPECT_THROW(Prefabs::Instantiate(original), GameError);
    EXPECT_EQ(engine_->ObjectCount(), before);
}

TEST_F(Prefab, ReferenceFieldsPointAtTemplates) {
    // The Probe refers to the prefab it is part of. Unlike an instance nested in itself this is
    // just a reference, so loading it ends normally.
    Write("prefabs/ui/Window.json", R"({ "name": "Window", "components": [
        { "type": "Spinner", "fields": { "pivot": "" } },
        { "type": "Probe", "fields": { "target": { "prefab": "ui/Window" } } } ] })");
    // "path" selects an object inside the template. For spinnerPrefab the target is a component,
    // so the Spinner on the template's root is taken.
    Write("assets/Pools.json", R"({ "type": "Settings", "fields": {
        "prefab": { "prefab": "Coin", "path": "Mesh" }, "spinnerPrefab": { "prefab": "ui/Window" } } })");
    Write("scenes/S.json", R"({ "objects": [ { "name": "A", "components": [
        { "type": "Probe", "fields": { "target": { "prefab": "Coin" }, "settings": "Pools" } } ] } ] })");
    Boot();
    Scene& scene = SceneManager::LoadScene("scenes/S");
    const Probe& p = *scene.Find("A")->GetComponent<Probe>();
    // A prefab reference gives the template itself; no instance is created in the scene.
    EXPECT_EQ(p.target.Get(), &Prefabs::Template("Coin"));
    Settings& pools = *p.settings;
    EXPECT_EQ(pools.prefab.Get(), &Prefabs::Template("Coin").transform().GetChild(0).gameObject());
    GameObject& window = Prefabs::Template("ui/Window");
    EXPECT_EQ(pools.spinnerPrefab.Get(), window.GetComponent<Spinner>());
    EXPECT_EQ(window.GetComponent<Probe>()->target.Get(), &window);  // a template may name itself

    // In an instance, a reference to its own template is a reference inside the copy.
    GameObject& w = Prefabs::Instantiate("ui/Window");
    // Both spellings end at the copy: the explicit prefab reference and the empty path.
    EXPECT_EQ(w.GetComponent<Probe>()->target.Get(), &w);
    EXPECT_EQ(w.GetComponent<Spinner>()->pivot.Get(), &w);

    // Written back as content spells them.
    const Json dump = JsonFieldWriter::Dump(*scene.Find("A")->GetComponent<Probe>());
    // The target is the template's root, so "path" is left out. The dump of `pools` below points
    // at Mesh and needs it.
    EXPECT_EQ(dump["target"], Json({{"prefab", "Coin"}}));
    EXPECT_EQ(dump["settings"], "Pools");
    EXPECT_EQ(JsonFieldWriter::Dump(pools)["prefab"], Json({{"prefab", "Coin"}, {"path", "Mesh"}}));
}

TEST_F(Prefab, SurvivingPrefabRootsSurviveWhenInstantiated) {
    Write("prefabs/Manager.json", R"({ "name": "Manager", "dontDestroyOnLoad": true })");
    Boot();
    GameObject& m = Prefabs::Instantiate("Manager");
    // The root's flag also applies when it is created from code, so it goes to the surviving scene
    // instead of the active one.
    EXPECT_EQ(&m.scene(), &SceneManager::DontDestroyOnLoadScene());
    // Instantiate returns a reference and can't report an unknown name as null, so it throws.
    EXPECT_THROW(Prefabs::Instantiate("Nope"), GameError);
}

}  // namespace
