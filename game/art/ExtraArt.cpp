// Skin extras: hats, ears, tails, glasses and the like, each modelled in the space of the bone
// slot it mounts on (see ArtLibrary::CharacterSlots), facing the character's +Z.
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/VectorMath.h"
#include "game/art/ArtBuilders.h"
#include "game/art/ArtPalette.h"

namespace Art::Build {

using namespace Art::Palette;

namespace {

// The band's radius of 0.185 is a little more than that of the tube it wraps (0.17 to 0.18), so
// the red stands out of the dark surface instead of sharing it.
void HatTop(MeshBuilder& b) {
    b.SetColor(kDark);
    b.AddCylinder({0, -0.05f, 0}, 0.27f, 0.27f, 0.035f, 20, false, true);
    b.AddCylinder({0, -0.02f, 0}, 0.17f, 0.18f, 0.32f, 18, false, true);
    b.SetColor(kRed);
    b.AddCylinder({0, 0.0f, 0}, 0.185f, 0.185f, 0.06f, 18, false, false);
}

void Crown(MeshBuilder& b) {
    b.SetColor(kGold);
    b.AddCylinder({0, -0.06f, 0}, 0.2f, 0.22f, 0.12f, 16, false, true);
    // Five points 72 degrees apart on a circle of radius 0.2. The even ones get a red gem and the
    // odd ones a blue gem, so points 4 and 0, which are neighbours, are both red.
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) / 5.0f * 6.2831853f;
        const Vector3 at(std::sin(a) * 0.2f, 0.06f, std::cos(a) * 0.2f);
        b.AddCylinder(at, 0.05f, 0.0f, 0.14f, 6, false, true);
        b.SetColor(i % 2 == 0 ? kRed : kBlue);
        // The gem sits at the foot of its point. Multiplying by (1, 0, 1) drops the height before
        // normalising, so the 0.02 push goes straight outwards, from radius 0.2 to 0.22.
        b.AddEllipsoid(
            at + Vector3(0, -0.05f, 0) + engine::Normalize(at * Vector3(1, 0, 1)) * 0.02f,
            Vector3(0.035f), 8, 6);
        // Back to gold for the next point, which is built before a new gem colour is set.
        b.SetColor(kGold);
    }
}

void EarsCat(MeshBuilder& b) {
    for (const float side : {-1.0f, 1.0f}) {
        // Multiplying both x and the z rotation by side mirrors the pair. The z scale of 0.45
        // flattens the four-sided cone into an ear.
        Place(b, {side * 0.19f, -0.10f, 0.02f}, {0, 0, side * -18.0f}, {1, 1, 0.45f});
        b.SetColor(kBody);
        b.AddCylinder({0, 0, 0}, 0.12f, 0.0f, 0.24f, 4, false, true);
        b.SetColor(kPink);
        // The inner ear gives its full position again, 0.025 further forward than the outer one
        // (0.045 against 0.02), so that the pink shows in front.
        Place(b, {side * 0.19f, -0.07f, 0.045f}, {0, 0, side * -18.0f}, {1, 1, 0.3f});
        b.AddCylinder({0, 0, 0}, 0.07f, 0.0f, 0.16f, 4, false, true);
    }
    b.ResetTransform();
}

void Tail(MeshBuilder& b) {
    b.SetColor(kBody);
    for (int i = 0; i < 9; ++i) {
        // t runs from 0 to 1 over nine beads. Height grows with t squared, so the tail leaves the
        // body backwards and then curls up: t = 0.5 gives y 0.11 and z -0.17, t = 1 gives y 0.45
        // and z -0.23. The last two beads are 0.106 apart with radii adding up to 0.112, so they
        // still overlap; fewer beads would open gaps there.
        const float t = static_cast<float>(i) / 8.0f;
        const Vector3 at(0, t * t * 0.45f, -0.05f - t * 0.3f + t * t * 0.12f);
        b.AddEllipsoid(at, Vector3(0.07f - t * 0.015f), 8, 6);
    }
    b.SetColor(kPink);
    b.AddEllipsoid({0, 0.47f, -0.25f}, Vector3(0.06f), 10, 8);
}

void Glasses(MeshBuilder& b) {
    for (const float side : {-1.0f, 1.0f}) {
        // The quarter turn about x stands the rim and the lens up to face forwards; both are built
        // lying flat.
        Place(b, {side * 0.12f, 0, 0.02f}, {90, 0, 0});
        b.SetColor(kDark);
        b.AddTorus({0, 0, 0}, 0.095f, 0.018f, 18, 6);
        b.SetColor(kGlass);
        b.AddCylinder({0, -0.008f, 0}, 0.09f, 0.09f, 0.012f, 18, false, true);
        b.ResetTransform();
        b.SetColor(kDark);
        Place(b, {side * 0.26f, 0.02f, -0.08f}, {0, side * 70.0f, 0});
        b.AddBox({0, 0, 0}, {0.02f, 0.02f, 0.2f});
        b.ResetTransform();
    }
    // The bridge takes kDark from the last arm of the loop and needs the reset transform. It spans
    // x -0.03 to 0.03, which reaches into both rims.
    b.AddBox({0, 0.02f, 0.025f}, {0.06f, 0.02f, 0.02f});
}

void Horns(MeshBuilder& b) {
    b.SetColor(kRed);
    for (const float side : {-1.0f, 1.0f}) {
        Place(b, {side * 0.16f, -0.08f, 0.05f}, {-10, 0, side * -30.0f});
        b.AddCylinder({0, 0, 0}, 0.06f, 0.0f, 0.2f, 10, true, true);
    }
    b.ResetTransform();
}

void Halo(MeshBuilder& b) {
    b.SetColor(kGoldLight);
    b.AddTorus({0, 0.18f, 0}, 0.2f, 0.03f, 24, 8);
}

// CapHull in HullArt.cpp repeats the sizes and places of the dome and the peak, so a change here
// has to be made there too or the outline no longer fits. The button is not part of that shell.
void Cap(MeshBuilder& b) {
    b.SetColor(kBlue);
    b.AddEllipsoid({0, -0.06f, 0}, {0.27f, 0.17f, 0.27f}, 16, 10);
    b.SetColor(kWhite);
    b.AddEllipsoid({0, 0.1f, 0}, Vector3(0.035f), 8, 6);
    b.SetColor(kBlue);
    // The peak is a thin disc centred near the front of the dome. Its back half is hidden inside
    // the dome, and the front reaches z 0.43 before the tilt.
    Place(b, {0, -0.05f, 0.26f}, {-8, 0, 0}, {1, 1, 1});
    b.AddCylinder({0, 0, 0}, 0.17f, 0.17f, 0.025f, 14, false, true);
    b.ResetTransform();
}

void Bow(MeshBuilder& b) {
    b.SetColor(kPink);
    for (const float side : {-1.0f, 1.0f}) {
        // The bow is centred at x 0.14, to one side of the head, with its two cones placed 0.08 to
        // either side of that. The z scale of 0.5 flattens them.
        Place(b, {0.14f + side * 0.08f, -0.02f, 0.08f}, {0, 0, side * -90.0f}, {1, 1, 0.5f});
        b.AddCylinder({0, 0, 0}, 0.0f, 0.09f, 0.12f, 8, true, true);
    }
    b.ResetTransform();
    b.SetColor(kRed);
    b.AddEllipsoid({0.14f, -0.02f, 0.08f}, Vector3(0.04f), 8, 6);
}

void Mustache(MeshBuilder& b) {
    b.SetColor(kBrown);
    for (const float side : {-1.0f, 1.0f}) {
        // The main bead is 0.065 in half-length but centred only 0.06 from the middle, so the two
        // halves meet. The smaller bead turns the other way (-35 against 15 degrees) to curl the
        // tip.
        Place(b, {side * 0.06f, -0.1f, 0.005f}, {0, 0, side * 15.0f});
        b.AddEllipsoid({0, 0, 0}, {0.065f, 0.024f, 0.022f}, 10, 6);
        Place(b, {side * 0.115f, -0.09f, -0.01f}, {0, 0, side * -35.0f});
        b.AddEllipsoid({0, 0, 0}, {0.03f, 0.016f, 0.018f}, 8, 6);
    }
    b.ResetTransform();
}

void Antenna(MeshBuilder& b) {
    b.SetColor(kDark);
    b.AddCylinder({0, -0.05f, 0}, 0.015f, 0.012f, 0.3f, 8, true, true);
    b.SetColor(kYellow);
    // The ball spans y 0.22 to 0.34 and so swallows the top of the rod, which ends at 0.25.
    b.AddEllipsoid({0, 0.28f, 0}, Vector3(0.06f), 12, 8);
}

void Wings(MeshBuilder& b) {
    b.SetColor(kWhite);
    for (const float side : {-1.0f, 1.0f}) {
        for (int f = 0; f < 3; ++f) {
            // Three feathers a side. Going from k = 0 to k = 2 they move outwards and down, shrink
            // from 0.20 to 0.14 in half-length and turn from 30 to 66 degrees, which fans them
            // out.
            const float k = static_cast<float>(f);
            Place(b, {side * (0.16f + k * 0.07f), 0.08f - k * 0.07f, -0.05f},
                  {0, side * 25.0f, side * (-30.0f - k * 18.0f)});
            b.AddEllipsoid({0, 0, 0}, {0.20f - k * 0.03f, 0.07f, 0.025f}, 12, 6);
        }
    }
    b.ResetTransform();
}

// BackpackHull in HullArt.cpp repeats the box, the rounded top and the pocket, so keep the two in
// step. The box runs from z 0 back to -0.18, and the pocket ends at -0.20 to stand out of it.
void Backpack(MeshBuilder& b) {
    b.SetColor(kOrange);
    b.AddBox({0, 0, -0.09f}, {0.34f, 0.38f, 0.18f});
    b.AddEllipsoid({0, 0.19f, -0.09f}, {0.17f, 0.06f, 0.09f}, 12, 6);
    b.SetColor(kYellow);
    b.AddBox({0, -0.07f, -0.185f}, {0.22f, 0.14f, 0.03f});
    b.SetColor(kDark);
    for (const float side : {-1.0f, 1.0f})
        b.AddBox({side * 0.12f, 0.05f, 0.0f}, {0.05f, 0.34f, 0.03f});
}

void EarsBunny(MeshBuilder& b) {
    for (const float side : {-1.0f, 1.0f}) {
        Place(b, {side * 0.11f, 0.12f, -0.02f}, {-8, 0, side * -10.0f});
        b.SetColor(kWhite);
        b.AddEllipsoid({0, 0, 0}, {0.065f, 0.22f, 0.04f}, 10, 8);
        b.SetColor(kPink);
        // The pink part is thinner but set 0.02 forward, so its front at 0.045 just clears the
        // white ear's at 0.04.
        b.AddEllipsoid({0, 0, 0.02f}, {0.035f, 0.16f, 0.025f}, 8, 6);
    }
    b.ResetTransform();
}

void Propeller(MeshBuilder& b) {
    b.SetColor(kGreen);
    b.AddEllipsoid({0, -0.07f, 0}, {0.25f, 0.16f, 0.25f}, 16, 10);
    b.SetColor(kRed);
    b.AddCylinder({0, 0.07f, 0}, 0.015f, 0.015f, 0.08f, 6, false, true);
    b.SetColor(kYellow);
    for (const float a : {0.0f, 120.0f, 240.0f}) {
        Place(b, {0, 0.16f, 0}, {0, a, 8});
        // The blade is offset by its own half-length inside the transform, so it starts at the hub
        // and swings around it when turned by a.
        b.AddEllipsoid({0.12f, 0, 0}, {0.12f, 0.012f, 0.04f}, 10, 6);
    }
    b.ResetTransform();
}

void Headphones(MeshBuilder& b) {
    b.SetColor(kDark);
    // The quarter turn about z stands the band upright across the head. Its top ends up at y 0.07
    // plus the tube's radius.
    Place(b, {0, -0.3f, 0}, {0, 0, 90});
    b.AddTorus({0, 0, 0}, 0.37f, 0.025f, 32, 6);
    b.ResetTransform();
    for (const float side : {-1.0f, 1.0f}) {
        b.SetColor(kPink);
        Place(b, {side * 0.33f, -0.3f, 0}, {0, 0, side * 90.0f});
        b.AddCylinder({0, 0, 0}, 0.1f, 0.1f, 0.08f, 14, true, true);
        b.SetColor(kDark);
        // Built in the cup's own transform: 0.08 is the cup's height, so this smaller disc sits on
        // its end.
        b.AddCylinder({0, 0.08f, 0}, 0.07f, 0.05f, 0.02f, 14, true, true);
        b.ResetTransform();
    }
}

void Flower(MeshBuilder& b) {
    const Vector3 c(0.16f, -0.04f, 0.06f);
    b.SetColor(kWhite);
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) / 6.0f * 6.2831853f;
        // Petal centres are 0.06 from the middle and therefore 0.06 from their neighbours, less
        // than twice the petal radius of 0.04, so they overlap without gaps.
        b.AddEllipsoid(c + Vector3(std::cos(a) * 0.06f, std::sin(a) * 0.06f, 0.0f),
                       {0.04f, 0.04f, 0.015f}, 8, 6);
    }
    b.SetColor(kYellow);
    b.AddEllipsoid(c + Vector3(0, 0, 0.01f), {0.035f, 0.035f, 0.025f}, 8, 6);
}

void Scarf(MeshBuilder& b) {
    b.SetColor(kRed);
    b.AddTorus({0, 0, 0}, 0.33f, 0.06f, 28, 8);
    Place(b, {0.14f, -0.12f, 0.3f}, {12, 0, 10});
    b.AddBox({0, 0, 0}, {0.12f, 0.24f, 0.05f});
    b.ResetTransform();
    b.SetColor(kWhite);
    // The stripe is 0.005 wider and deeper than the hanging end it crosses, so it shows on the
    // outside of it.
    b.AddBox({0.16f, -0.22f, 0.32f}, {0.125f, 0.04f, 0.055f});
}

// One row of the table below: the name callers ask for, the bone slot whose space the build
// function models in, and that function.
struct ExtraEntry {
    const char* name;
    const char* slot;
    void (*build)(MeshBuilder&);
};

// These names also key kExtraLooks in IconLibrary.cpp, which draws the same extras as icons. A new
// extra needs a row in both tables to have a mesh and a picture.
constexpr ExtraEntry kExtras[] = {
    {"extra_hat_top", "head", HatTop},
    {"extra_crown", "head", Crown},
    {"extra_ears_cat", "head", EarsCat},
    {"extra_tail", "tail", Tail},
    {"extra_glasses", "face", Glasses},
    {"extra_horns", "head", Horns},
    {"extra_halo", "head", Halo},
    {"extra_cap", "head", Cap},
    {"extra_bow", "head", Bow},
    {"extra_mustache", "face", Mustache},
    {"extra_antenna", "head", Antenna},
    {"extra_wings", "back", Wings},
    {"extra_backpack", "back", Backpack},
    {"extra_ears_bunny", "head", EarsBunny},
    {"extra_propeller", "head", Propeller},
    {"extra_headphones", "head", Headphones},
    {"extra_flower", "head", Flower},
    {"extra_scarf", "neck", Scarf},
};

}  // namespace

// Builds the named extra into m. The name must not be null, since it goes to strcmp. An unknown
// name throws before a builder touches m.
void Extra(MeshData& m, const char* name, float detail) {
    for (const ExtraEntry& e : kExtras) {
        if (std::strcmp(e.name, name) == 0) {
            MeshBuilder b(m);
            // Set before the build function runs, so that its Add calls come under this detail.
            // OutlineHull passes half of kExtraDetail here to get a coarser shell.
            b.SetDetail(detail);
            e.build(b);
            b.Finish();
            return;
        }
    }
    throw std::invalid_argument(std::string("unknown skin extra '") + name + "'");
}

// Returns null for a name that is not an extra; OutlineHull relies on this to tell extras from
// other meshes.
const char* ExtraSlot(std::string_view name) {
    for (const ExtraEntry& e : kExtras) {
        if (name == e.name) return e.slot;
    }
    return nullptr;
}

// The pointers are to the table's string literals, so they stay valid for the whole run. The order
// is that of the table.
std::vector<const char*> ExtraNames() {
    std::vector<const char*> names;
    for (const ExtraEntry& e : kExtras) names.push_back(e.name);
    return names;
}

}  // namespace Art::Build
