// The procedural art: every named mesh is drawable and sound, the names content refers to
// exist, extras mount on real slots near the body, and icons come out as expected bitmaps.
#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"
#include "game/art/ArtLibrary.h"
#include "game/art/IconLibrary.h"
#include "tests/render/MeshCheck.h"

using Art::ArtLibrary;
using Art::IconLibrary;

namespace {

// Checks the meshes and icons that the game builds in code. Most tests walk the libraries' own
// name lists, so a newly added mesh or icon is covered without touching the tests, while short
// fixed lists pin the names that must exist. Meshes are judged by their bounds, triangle counts
// and a shared soundness check; icons are judged by counting pixels, so small drawing changes pass
// but an empty or wrongly coloured picture does not.
TEST(ArtLibrary, EveryMeshIsSoundAndOfAPlausibleSize) {
    for (const std::string& name : ArtLibrary::Names()) {
        const engine::MeshData& m = ArtLibrary::Get(name);
        EXPECT_EQ(m.name, name);
        EXPECT_EQ(render_test::CheckMesh(m), "") << name;
        const float size = glm::length(m.bounds.extents) * 2.0f;
        EXPECT_GT(size, 0.05f) << name;
        // Props fit in an arena; only the backdrop surrounds it.
        EXPECT_LT(size, name == "background_gradient" ? 250.0f : 40.0f) << name;
        EXPECT_LT(m.TriangleCount(), 20000u) << name << " is not low-poly";
    }
}

// Outlines of the detailed meshes draw a shell of their silhouette: closed (no cracks when pushed
// out), cheaper than the mesh, and around the mesh rather than off it or inside it.
TEST(ArtLibrary, OutlineHullsAreClosedCheaperShellsAroundTheirMesh) {
    // Meshes without a hull are skipped below, so this count is needed to stop the test from
    // passing when no mesh has one.
    size_t withHull = 0;
    for (const std::string& name : ArtLibrary::Names()) {
        const engine::MeshData& m = ArtLibrary::Get(name);
        if (!m.outlineHull) continue;
        SCOPED_TRACE(name);
        ++withHull;
        const engine::MeshData& hull = *m.outlineHull;
        EXPECT_EQ(render_test::CheckMesh(hull), "");
        // An edge used by one triangle only would open a gap once the shell is pushed outwards.
        EXPECT_EQ(engine::OpenEdgeCount(hull), 0u);
        // Keeps the hull under 60% of the mesh's triangles without rounding: for a mesh of 1000, a
        // hull of 599 passes (2995 < 3000) and one of 600 fails.
        EXPECT_LT(hull.TriangleCount() * 5, m.TriangleCount() * 3) << "hull not much cheaper";
        // Extents are half sizes, so the centre minus and plus them gives the corners of the
        // bounding box.
        const engine::Vector3 lo = m.bounds.center - m.bounds.extents;
        const engine::Vector3 hi = m.bounds.center + m.bounds.extents;
        const engine::Vector3 hlo = hull.bounds.center - hull.bounds.extents;
        const engine::Vector3 hhi = hull.bounds.center + hull.bounds.extents;
        for (int axis = 0; axis < 3; ++axis) {
            // The silhouette covers the mesh's extent, to within a detail's few hundredths.
            const float size = hi[axis] - lo[axis];
            // The tolerance grows with the mesh: 0.08 for a side of 1 unit, 0.35 for a side of 10.
            EXPECT_NEAR(hlo[axis], lo[axis], 0.05f + 0.03f * size) << "axis " << axis;
            EXPECT_NEAR(hhi[axis], hi[axis], 0.05f + 0.03f * size) << "axis " << axis;
        }
    }
    EXPECT_GE(withHull, 11u);
    for (const char* name : {"character_body", "monster", "monster_boss", "coin", "extra_cap"})
        EXPECT_TRUE(ArtLibrary::Get(name).outlineHull) << name;
}

TEST(ArtLibrary, NamesThatContentRefersToExist) {
    for (const char* name :
         {"character_body", "monster",        "monster_boss",  "dog_house",     "portal",
          "tomb",           "coin",           "key",           "powerup_speed", "powerup_invisible",
          "arrow",          "floor",          "wall",          "obstacle_box",  "obstacle_pillar",
          "obstacle_rock",  "obstacle_bush",  "obstacle_cone", "ball",          "extra_hat_top",
          "extra_crown",    "extra_ears_cat", "extra_tail",    "extra_glasses"}) {
        EXPECT_TRUE(ArtLibrary::Has(name)) << name;
    }
    EXPECT_GE(ArtLibrary::ExtraNames().size(), 12u);
    EXPECT_FALSE(ArtLibrary::Has("extra_unknown"));
    // Caught by hand because the text matters too: the error has to quote the name that was asked
    // for.
    try {
        (void)ArtLibrary::Get("no_such_mesh");
        FAIL() << "an unknown name must be an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'no_such_mesh'"), std::string::npos);
    }
}

TEST(ArtLibrary, MeshesAreBuiltOnceSoTheUploadCacheHolds) {
    const engine::MeshData& a = ArtLibrary::Get("coin");
    const engine::MeshData& b = ArtLibrary::Get("coin");
    // The same object, not merely an equal one, must come back. A rebuilt mesh with a new id would
    // look new to a cache keyed by id.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.Id(), b.Id());
}

TEST(ArtLibrary, ExtrasMountOnSlotsAtTheBodySurface) {
    const engine::Bounds body = ArtLibrary::Get("character_body").bounds;
    for (const std::string& extra : ArtLibrary::ExtraNames()) {
        const Art::BoneSlot* slot = ArtLibrary::SlotForExtra(extra);
        // Has to be an ASSERT, because the slot is dereferenced just below.
        ASSERT_NE(slot, nullptr) << extra;
        const engine::Bounds& b = ArtLibrary::Get(extra).bounds;
        // The extra's bounds are relative to its slot, so adding the slot's position brings them
        // into the body's space.
        const engine::Vector3 center = slot->position + b.center;
        // Modelled in slot space, an extra stays within reach of the body.
        const engine::Vector3 gap = glm::max(
            glm::abs(center - body.center) - body.extents - b.extents, engine::Vector3(0.0f));
        // A halo hovers a little; anything farther was modelled in the wrong space.
        EXPECT_LT(glm::length(gap), 0.25f) << extra << " floats away from the body";
    }
    // A mesh that exists but is not an extra has no slot, and the answer is null rather than an
    // error.
    EXPECT_EQ(ArtLibrary::SlotForExtra("coin"), nullptr);
    EXPECT_NE(ArtLibrary::FindSlot("head"), nullptr);
}

TEST(IconLibrary, IconsAreOpaqueInTheMiddleAndClearAtTheCorners) {
    ASSERT_GE(IconLibrary::Names().size(), 6u);
    for (const std::string& name : IconLibrary::Names()) {
        const engine::Bitmap icon = IconLibrary::Make(name, 64);
        ASSERT_TRUE(icon.Valid()) << name;
        EXPECT_EQ(icon.width, 64);
        EXPECT_EQ(icon.channels, 4);
        // Element 3 of a pixel is its alpha; two opposite corners stand for the clear surround.
        EXPECT_EQ(icon.At(0, 0)[3], 0) << name;
        EXPECT_EQ(icon.At(63, 63)[3], 0) << name;
        size_t opaque = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) opaque += icon.At(x, y)[3] > 200 ? 1 : 0;
        }
        // At least 410 of the 4096 pixels must be nearly opaque (64 * 64 / 10 is 409 in whole
        // numbers).
        EXPECT_GT(opaque, 64u * 64u / 10u) << name << " is nearly empty";
    }
    for (const char* name : {"coin", "key", "gear", "lock", "play", "shop"}) {
        EXPECT_TRUE(IconLibrary::Has(name)) << name;
    }
}

TEST(IconLibrary, CharacterIconWearsTheSkinColourAndHasPupils) {
    const engine::Color skin{1.0f, 0.45f, 0.42f, 1.0f};
    const engine::Bitmap icon = IconLibrary::MakeCharacter(skin, 96);
    size_t skinPixels = 0, darkPixels = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            const uint8_t* p = icon.At(x, y);
            // Leaves out the blended pixels along edges, whose colours belong to neither count.
            if (p[3] < 250) continue;
            // The skin colour in bytes: 1.0 is 255, 0.45 is 114.75 and 0.42 is 107.1. Each channel
            // may be off by up to 2 for rounding.
            if (std::abs(p[0] - 255) < 3 && std::abs(p[1] - 115) < 3 && std::abs(p[2] - 107) < 3) {
                ++skinPixels;
            }
            // Pupils, not the outline: inside the head's middle band.
            if (p[0] < 60 && p[1] < 60 && x > 30 && x < 66 && y > 30 && y < 60) ++darkPixels;
        }
    }
    // More than a quarter of the picture, 2304 of 9216 pixels, must be plain skin colour.
    EXPECT_GT(skinPixels, 96u * 96u / 4u);
    EXPECT_GT(darkPixels, 20u) << "pupils must be drawn opaque";
}

TEST(IconLibrary, SkinIconsWearTheirExtraAndTheBodyDiffersFromTheHead) {
    const engine::Color skin{0.3f, 0.7f, 1.0f, 1.0f};
    // Counts differing channel bytes, not pixels, so one changed pixel can add up to 4. Both
    // bitmaps must have the same size, as the loop runs over the first one's length.
    const auto differing = [](const engine::Bitmap& a, const engine::Bitmap& b) {
        size_t n = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
        return n;
    };
    const engine::Bitmap plain = IconLibrary::MakeSkin(skin, "", false, 64);
    // An unknown extra is drawn as no extra at all, unlike an unknown icon name, which is an
    // error.
    EXPECT_EQ(differing(plain, IconLibrary::MakeSkin(skin, "no_such_extra", false, 64)), 0u);
    EXPECT_GT(differing(plain, IconLibrary::MakeSkin(skin, "", true, 64)), 200u);
    for (const char* extra : {"extra_crown", "extra_halo", "extra_horns", "extra_cap",
                              "extra_hat_top", "extra_propeller", "extra_ears_cat", "extra_bow"}) {
        EXPECT_TRUE(IconLibrary::HasExtra(extra)) << extra;
        // The difference from the bare head proves the extra is really drawn; HasExtra alone would
        // not show that.
        EXPECT_GT(differing(plain, IconLibrary::MakeSkin(skin, extra, false, 64)), 40u) << extra;
    }
}

TEST(IconLibrary, BadRequestsAreErrors) {
    EXPECT_THROW((void)IconLibrary::Make("nope"), std::invalid_argument);
    // The size is checked as well as the name: 4 is too small and 5000 too large, while 64 is
    // accepted above.
    EXPECT_THROW((void)IconLibrary::Make("coin", 4), std::invalid_argument);
    EXPECT_THROW((void)IconLibrary::Make("coin", 5000), std::invalid_argument);
}

}  // namespace
