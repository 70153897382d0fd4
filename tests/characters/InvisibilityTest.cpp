// The invisibility's fade over what a character's renderers actually draw: a worn skin's shared
// material, the outline, mounted extras; and that the body comes back as it was.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/MeshRenderer.h"
#include "game/characters/CharacterInvisibility.h"
#include "game/gameplay/appearance/RenderersIndex.h"

using engine::Material;
using engine::MeshRenderer;

namespace {

// Gives the renderer two slots, the body in 0 and the outline in 1. The tests address materials by
// these positions, so the order matters. Rebuild() comes after the settings because the materials
// are made from them.
MeshRenderer& MakeRenderer(const char* name, engine::Transform* parent) {
    engine::GameObject& o =
        parent ? engine::GameObject::Create(name, *parent) : engine::GameObject::Create(name);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    engine::MaterialSettings body;
    engine::MaterialSettings outline;
    outline.shader = "Outline";
    r.materialSettings = {body, outline};
    r.Rebuild();
    return r;
}

float Alpha(const Material* m) {
    return m->GetColor(engine::kPropColor).a;
}

// Dresses one character in a shared skin and lets each test hide and show it. The character is
// inactive until the skin, the target alpha and the renderer list are in place, so the
// invisibility component first becomes active with its setup complete.
class InvisibilityTest : public ::testing::Test {
protected:
    InvisibilityTest() {
        engine::GameObject& character = engine::GameObject::Create("Character");
        character.SetActive(false);
        body = &MakeRenderer("Body", &character.transform());
        skin.SetColor(engine::kPropColor, {0.9f, 0.2f, 0.2f, 1});
        body->SetSharedMaterial(0, &skin);  // worn skin: shared by every character in it
        invisibility = &character.AddComponent<CharacterInvisibility>();
        invisibility->targetAlpha = 0.25f;
        invisibility->renderers = {body};
        character.SetActive(true);
    }
    // Compares pointers, not colours: slot 0 must hold the shared skin itself and not a look-alike
    // copy, and slot 1 the renderer's own outline material, opaque again.
    void ExpectAsWorn() const {
        ASSERT_EQ(body->materialPointers().size(), 2u);
        EXPECT_EQ(body->materialPointers()[0], &skin);
        EXPECT_EQ(body->materialPointers()[1], &body->materials()[1]);
        EXPECT_FALSE(body->materialPointers()[1]->IsTransparent());
    }
    void Frames(float seconds) {
        // Runs until the summed steps reach the given time, and rounding in the sum may add a
        // step. The tests therefore check about 0.2 seconds or more away from the moment a
        // countdown ends.
        for (float t = 0; t < seconds; t += 0.1f) engine_.Step(0.1f);
    }

    engine::Engine engine_;
    Material skin{engine::ShaderKind::Lit, "skin/test"};
    MeshRenderer* body = nullptr;
    CharacterInvisibility* invisibility = nullptr;
};

TEST_F(InvisibilityTest, FadesWhatIsDrawnAndLeavesTheSharedSkinAlone) {
    invisibility->UsePowerUp(1);
    // Checked before any frame is stepped, so the change is immediate. Both slots must be drawn
    // with transparent materials, and slot 0 with one other than the skin, since writing alpha
    // into the skin would fade everyone who wears it.
    for (const Material* m : body->materialPointers()) {
        EXPECT_NE(m, &skin);
        EXPECT_FLOAT_EQ(Alpha(m), 0.25f);
        EXPECT_TRUE(m->IsTransparent());
    }
    EXPECT_FLOAT_EQ(Alpha(&skin), 1.0f);  // the other characters in this skin stay opaque
    Frames(1.2f);
    EXPECT_FALSE(invisibility->IsInvisible());
    ExpectAsWorn();
}

TEST_F(InvisibilityTest, ASecondUseWhileInvisibleStillEndsWithTheBodyAsWorn) {
    invisibility->UsePowerUp(1);
    Frames(0.5f);
    // The first countdown would end at 1.0 seconds and the new one ends at 1.5. At 1.2 the
    // character must still be hidden, and at 1.7 it must be visible, with the materials from
    // before the first use and not the faded ones the second use found.
    invisibility->UsePowerUp(1);  // replaces the countdown
    Frames(0.7f);
    EXPECT_TRUE(invisibility->IsInvisible());
    Frames(0.5f);
    EXPECT_FALSE(invisibility->IsInvisible());
    ExpectAsWorn();

    // And again after that: each use fades from the worn materials.
    invisibility->UsePowerUp(0.5f);
    EXPECT_FLOAT_EQ(Alpha(body->materialPointers()[0]), 0.25f);
    Frames(0.7f);
    ExpectAsWorn();
}

// Showing the body must not blindly write back what was there when it was hidden. Slot 0 changed
// in the meantime and keeps the new skin, while the untouched slot 1 returns to its own material.
TEST_F(InvisibilityTest, ASkinPutOnWhileInvisibleIsKeptWhenTheBodyShows) {
    invisibility->Invisible();
    Material other{engine::ShaderKind::Lit, "skin/other"};
    body->SetSharedMaterial(0, &other);
    invisibility->Visible();
    EXPECT_EQ(body->materialPointers()[0], &other);
    EXPECT_EQ(body->materialPointers()[1], &body->materials()[1]);
    // The other skin is local to this test, so the renderer has to let go of its pointer before
    // the skin goes out of scope.
    body->SetSharedMaterial(0, nullptr);
}

TEST_F(InvisibilityTest, WithARigIndexTheMountedExtrasFadeToo) {
    engine::GameObject& rig = engine::GameObject::Create("Rig", body->transform());
    RenderersIndex& index = rig.AddComponent<RenderersIndex>();
    MeshRenderer& extra = MakeRenderer("Extra", &rig.transform());
    index.renderers = {body, &extra};
    // The direct list is emptied so that the rig's index is the only way to find the renderers.
    invisibility->renderers.clear();
    invisibility->renderersIndex = &index;
    invisibility->Invisible();
    EXPECT_FLOAT_EQ(Alpha(body->materialPointers()[0]), 0.25f);
    EXPECT_FLOAT_EQ(Alpha(extra.materialPointers()[0]), 0.25f);
    // An extra gone while invisible is skipped when the body shows.
    engine::DestroyImmediate(extra.gameObject());
    invisibility->Visible();
    ExpectAsWorn();
}

}  // namespace
