// Character appearance over the shipped content: the character rig prefab wearing every skin,
// extras mounted once and taken off without leftovers, the animation driver, and the animator
// controllers of the characters, the monster, the house and the portal.
#include <gtest/gtest.h>

#include <set>

#include "app/GameSetup.h"
#include "engine/anim/Animator.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/gameplay/appearance/CharacterAnimatorController.h"
#include "game/gameplay/appearance/CharacterSkinController.h"
#include "game/gameplay/appearance/RenderersIndex.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

using namespace Quorvel::Rigs::BoneEquipment;

namespace {

// Dresses a real rig prefab in the game's skins and reads back the mounted extras, the renderer
// index and the animator. The fixture sets up the game before it instantiates the rig, and the
// tests then act through the rig's own components. Removal of old extras finishes during an engine
// step, so the skin tests step once after a change before they count. The last test needs no rig
// state and walks the animator controllers straight from the asset database.
constexpr float kDt = 1.0f / 60.0f;

class Appearance : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the engine goes before the temporary data folder
    // it was given.
    testsupport::QuietConsole quiet_;
    Appearance() {
        // Has to come first: the prefab and the skin below are looked up in the content this sets
        // up.
        app::SetUpGame(engine_, BRISKO_CONTENT_DIR, data_.Path());
        rig = &engine::Prefabs::Instantiate("characters/CharacterRig");
        skins = rig->GetComponent<CharacterSkinController>();
        renderers = rig->GetComponent<RenderersIndex>();
        equipment = rig->GetComponent<EquipmentController>();
        classic = &engine::AssetDatabase::Load<CharacterSkin>("Skin_Classic");
        // Gives the skin controller something to fall back on when it is asked to wear nothing.
        skins->myDefaultSkin = classic;
    }

    // The mounted extras' mesh names, sorted.
    std::multiset<std::string> Mounted() const {
        std::multiset<std::string> out;
        // Inactive children are fetched too, so the check below has to drop them along with extras
        // already queued for destruction. A multiset keeps duplicates, in case two extras share a
        // name.
        for (Equipment* e : rig->GetComponentsInChildren<Equipment>(true)) {
            if (e->gameObject().activeSelf() && !e->gameObject().IsDestroyQueued())
                out.insert(e->gameObject().GetName());
        }
        return out;
    }

    TempFolder data_;
    engine::Engine engine_;
    engine::GameObject* rig = nullptr;
    CharacterSkinController* skins = nullptr;
    RenderersIndex* renderers = nullptr;
    EquipmentController* equipment = nullptr;
    CharacterSkin* classic = nullptr;
};

TEST_F(Appearance, EverySkinDressesTheRigAndCountsItsRenderersOnce) {
    int equips = 0, unequips = 0;
    equipment->OnEquip.Subscribe([&](Equipment&) { ++equips; });
    equipment->OnUnequip.Subscribe([&](Equipment&) { ++unequips; });
    for (const std::string& name : engine::AssetDatabase::Names()) {
        auto* skin =
            engine::AssetDatabase::Find<CharacterSkin>(name.rfind("Skin_", 0) == 0 ? name : "");
        if (!skin) continue;
        skins->Equip(skin);
        // Lets the previous skin's extras finish going away, so the index is compared with what is
        // really left.
        engine_.Step(kDt);
        EXPECT_EQ(skins->mySkin.Get(), skin);
        std::multiset<std::string> expected;
        for (const auto& extra : skin->skinExtras) expected.insert(extra->GetName());
        EXPECT_EQ(Mounted(), expected) << name;
        // The body plus one renderer per mounted extra, each once, none of a destroyed extra.
        EXPECT_EQ(renderers->Living().size(), 1 + expected.size()) << name;
        // The raw list must be as long as the living one, which shows that no entry of a destroyed
        // extra stays behind. With three extras both would hold four.
        EXPECT_EQ(renderers->renderers.size(), renderers->Living().size()) << name;
        EXPECT_EQ(rig->transform()
                      .Find("Body")
                      ->gameObject()
                      .GetComponent<engine::MeshRenderer>()
                      ->materialPointers()[0],
                  &CharacterSkinController::SkinMaterial(*skin));
    }
    // Guards against a loop that dressed nothing. The difference on the next line then has to
    // match what the last skin left mounted, so a missed or doubled notification on either side
    // shows up.
    EXPECT_GT(equips, 0);
    EXPECT_EQ(equips - unequips, static_cast<int>(Mounted().size()));
}

TEST_F(Appearance, WearingTheSameSkinTwiceMountsFreshCopies) {
    auto& king = engine::AssetDatabase::Load<CharacterSkin>("Skin_King");
    skins->Equip(&king);
    engine_.Step(kDt);
    // Refs turn false once their object is destroyed, which lets the test ask about the old copies
    // after they are gone. Plain pointers would dangle.
    std::vector<engine::Ref<Equipment>> first;
    for (Equipment* e : rig->GetComponentsInChildren<Equipment>()) first.emplace_back(e);
    ASSERT_EQ(first.size(), king.skinExtras.size());
    std::vector<std::string> order;
    equipment->OnUnequip.Subscribe([&](Equipment&) { order.push_back("off"); });
    equipment->OnEquip.Subscribe([&](Equipment&) { order.push_back("on"); });
    skins->Equip(&king);
    engine_.Step(kDt);
    for (const auto& e : first) EXPECT_FALSE(e);  // the old copies are gone
    EXPECT_EQ(Mounted().size(), king.skinExtras.size());
    ASSERT_FALSE(order.empty());
    // The old set has to start coming off before the new one goes on.
    EXPECT_EQ(order.front(), "off");
}

TEST_F(Appearance, NoSkinAndExtrasWithoutARendererAreSafe) {
    skins->Equip(nullptr);  // the default
    EXPECT_EQ(skins->mySkin.Get(), classic);
    skins->Unequip();
    EXPECT_EQ(skins->mySkin.Get(), classic);
    skins->myDefaultSkin = nullptr;  // and no skin manager: nothing to wear, nothing changes
    skins->Equip(nullptr);
    EXPECT_EQ(skins->mySkin.Get(), classic);
    EXPECT_EQ(equipment->Equip(nullptr), nullptr);

    // An extra made of an Equipment alone mounts and leaves the renderer index untouched.
    engine::GameObject& bare = engine::GameObject::Create("BareExtra");
    // Kept inactive while the component is added and its slot filled in, so it does not go live
    // without a slot.
    bare.SetActive(false);
    bare.AddComponent<Equipment>().slot = &engine::AssetDatabase::Load<Slot>("Slot_Tail");
    const std::size_t before = renderers->renderers.size();
    // Duplicating needs a template: mount the object itself on the tail's slot component.
    equipment->SlotToComponent().at(&engine::AssetDatabase::Load<Slot>("Slot_Tail"))->Equip(bare);
    EXPECT_EQ(renderers->renderers.size(), before);
    equipment->Unequip(&engine::AssetDatabase::Load<Slot>("Slot_Tail"));
    EXPECT_EQ(renderers->renderers.size(), before);
}

TEST_F(Appearance, TheAnimationDriverMovesWinsAndDies) {
    auto* driver = rig->GetComponent<CharacterAnimatorController>();
    auto* anim = rig->GetComponent<engine::Animator>();
    driver->CharacterAnimationMove(0.6f);
    EXPECT_TRUE(anim->GetBool("moving"));
    EXPECT_FLOAT_EQ(anim->GetFloat("stickForce"), 0.6f);
    EXPECT_TRUE(driver->particleSystem->isPlaying());
    EXPECT_TRUE(driver->trail->emitting);
    // Twenty steps are a third of a second, enough for the animator to get into Move.
    for (int i = 0; i < 20; ++i) engine_.Step(kDt);
    EXPECT_EQ(anim->CurrentStateName(), "Move");
    driver->CharacterAnimationMove(0);
    EXPECT_FALSE(anim->GetBool("moving"));
    EXPECT_FALSE(driver->particleSystem->isPlaying());
    EXPECT_FALSE(driver->trail->emitting);

    std::set<int> dances;
    // The dance is drawn at random on each win. If ten values are equally likely, the chance that
    // 300 draws miss one of them is about 10 * 0.9^300, or 2 in 10^13, so the exact set can be
    // expected.
    for (int i = 0; i < 300; ++i) {
        driver->CharacterAnimationWin();
        dances.insert(anim->GetInteger("dance"));
    }
    EXPECT_EQ(dances, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // One and a half seconds let the win play out and hand over to a dance. Which dance is random,
    // so just the start of the state's name is compared.
    for (int i = 0; i < 90; ++i) engine_.Step(kDt);
    EXPECT_EQ(anim->CurrentStateName().rfind("Dance", 0), 0u) << anim->CurrentStateName();
    driver->CharacterAnimationDead();
    engine_.Step(kDt);
    EXPECT_EQ(anim->CurrentStateName(), "Death");
}

TEST_F(Appearance, EveryShippedControllerPlaysEveryState) {
    for (const char* name :
         {"CharacterAnimator", "MonsterAnimator", "HouseAnimator", "PortalAnimator"}) {
        auto& controller = engine::AssetDatabase::Load<engine::AnimatorController>(name);
        // Prepare refuses a state with neither a clip nor motions, so stopping here on a failure
        // also keeps front() below from being called on an empty list.
        ASSERT_NO_THROW(controller.Prepare()) << name;
        for (const auto& state : controller.states) {
            const auto* clip = state.clip ? state.clip.Get() : state.motions.front().clip.Get();
            ASSERT_NE(clip, nullptr) << name << "/" << state.name;
            EXPECT_GT(clip->length, 0) << name << "/" << state.name;
            // A looping clip may have no tracks, but one that ends has to move something.
            EXPECT_TRUE(clip->loop || !clip->tracks.empty()) << name << "/" << state.name;
        }
    }
    // The house's opening calls back into the game half-way.
    const auto& open = engine::AssetDatabase::Load<engine::AnimationClip>("HouseOpen");
    // Stops the test when the count is wrong, before the first event is indexed.
    ASSERT_EQ(open.events.size(), 1u);
    EXPECT_EQ(open.events[0].functionName, "ExplosionParticles");
}

}  // namespace
