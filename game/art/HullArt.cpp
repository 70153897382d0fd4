// Outline shells of the meshes that carry an outline material: the silhouette of each mesh with
// fewer segments and without the small details (eyes, teeth, straps, berries) that an outline a
// few hundredths of a unit wide does not show around. The shells are welded, so the outline
// pushed out along their normals is closed, and they cost a fraction of the mesh's triangles.
#include <array>
#include <cstring>

#include "game/art/ArtBuilders.h"

namespace Art::Build {

namespace {

void CharacterBodyHull(MeshBuilder& b) {
    // Twelve segments around, the radii out by 1 / cos(15 degrees) so that the flats between
    // them do not dip inside the body's rounder outline.
    b.AddEllipsoid({0, 0.53f, 0}, Vector3(0.36f, 0.47f, 0.34f) * 1.035f, 12, 6);
    for (const float side : {-1.0f, 1.0f}) {
        b.AddEllipsoid({side * 0.16f, 0.07f, 0.05f}, {0.12f, 0.08f, 0.16f}, 6, 3);
        Place(b, {side * 0.35f, 0.45f, 0.0f}, {0, 0, side * 25.0f});
        b.AddEllipsoid({0, 0, 0}, {0.075f, 0.16f, 0.085f}, 6, 4);
        b.ResetTransform();
        // The eyes stand out of the face a little; their outline rings them.
        b.AddEllipsoid({side * 0.12f, 0.70f, 0.27f}, {0.085f, 0.10f, 0.06f}, 6, 4);
    }
}

void MonsterHull(MeshBuilder& b, bool boss) {
    b.AddEllipsoid({0, 0.92f, 0}, {0.78f, 0.82f, 0.70f}, 16, 10);
    b.AddEllipsoid({0, 0.70f, 0.34f}, {0.52f, 0.50f, 0.40f}, 10, 6);
    for (const float side : {-1.0f, 1.0f}) {
        b.AddEllipsoid({side * 0.38f, 0.14f, 0.08f}, {0.24f, 0.16f, 0.30f}, 8, 5);
        Place(b, {side * 0.80f, 0.78f, 0.12f}, {20, 0, side * 35.0f});
        b.AddEllipsoid({0, 0, 0}, {0.16f, 0.34f, 0.18f}, 8, 5);
        Place(b, {side * 0.40f, 1.55f, 0.0f}, {0, 0, side * -28.0f});
        b.AddCylinder({0, 0, 0}, 0.13f, 0.0f, 0.42f, 8, true, true);
        b.ResetTransform();
        b.AddEllipsoid({side * 0.25f, 1.22f, 0.55f}, {0.17f, 0.19f, 0.12f}, 8, 5);
    }
    if (boss) {
        for (int i = 0; i < 4; ++i) {
            const float y = 1.45f - static_cast<float>(i) * 0.28f;
            Place(b, {0, y, -0.55f + static_cast<float>(i) * 0.02f},
                  {-70.0f + static_cast<float>(i) * 12.0f, 0, 0});
            b.AddCylinder({0, 0, 0}, 0.12f, 0.0f, 0.30f, 6, true, true);
        }
        b.ResetTransform();
        b.AddCylinder({0, 1.62f, 0}, 0.30f, 0.34f, 0.16f, 12, true, true);
        for (int i = 0; i < 5; ++i) {
            const float a = static_cast<float>(i) / 5.0f * 6.2831853f;
            Place(b, {std::sin(a) * 0.30f, 1.78f, std::cos(a) * 0.30f});
            b.AddCylinder({0, 0, 0}, 0.08f, 0.0f, 0.20f, 5, true, true);
        }
        b.ResetTransform();
    }
}

void CoinHull(MeshBuilder& b) {
    Place(b, {0, 0.45f, 0}, {90, 0, 0});
    b.AddCylinder({0, -0.05f, 0}, 0.34f, 0.34f, 0.1f, 16, true, true);
    // The star stands out of both faces; its outline is what makes it read as a star.
    std::array<Vector2, 10> star{};
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) / 10.0f * 6.2831853f;
        const float r = i % 2 == 0 ? 0.17f : 0.075f;
        star[static_cast<size_t>(i)] = {std::sin(a) * r, std::cos(a) * r};
    }
    Place(b, {0, 0.45f, 0});
    b.AddExtrudedPolygon(star, 0.13f);
    b.ResetTransform();
}

void KeyHull(MeshBuilder& b) {
    Place(b, {0, 0.72f, 0}, {90, 0, 0});
    b.AddTorus({0, 0, 0}, 0.14f, 0.05f, 12, 6);
    b.ResetTransform();
    b.AddBox({0, 0.42f, 0}, {0.07f, 0.46f, 0.07f});
    b.AddBox({0.07f, 0.26f, 0}, {0.12f, 0.06f, 0.06f});
    b.AddBox({0.06f, 0.36f, 0}, {0.09f, 0.05f, 0.06f});
}

void PowerUpSpeedHull(MeshBuilder& b) {
    const Vector2 bolt[] = {{0.05f, 0.42f}, {-0.22f, -0.02f}, {-0.02f, -0.02f}, {-0.12f, -0.42f},
                            {0.22f, 0.08f}, {0.02f, 0.08f},   {0.14f, 0.42f}};
    Place(b, {0, 0.65f, 0});
    b.AddExtrudedPolygon(bolt, 0.12f);
    b.ResetTransform();
    b.AddTorus({0, 0.08f, 0}, 0.36f, 0.05f, 16, 4);
}

void DogHouseHull(MeshBuilder& b) {
    b.AddBox({0, 0.55f, 0}, {1.5f, 1.1f, 1.5f});
    b.AddBox({0, 0.03f, 0}, {1.62f, 0.06f, 1.62f});
    for (const float side : {-1.0f, 1.0f}) {
        Place(b, {side * 0.42f, 1.38f, 0}, {0, 0, side * -38.0f});
        b.AddBox({0, 0, 0}, {1.08f, 0.12f, 1.78f});
    }
    b.ResetTransform();
    // The name plate stands out of the front wall (the dark door shows no outline).
    b.AddBox({0, 1.2f, 0.78f}, {0.5f, 0.16f, 0.04f});
    b.AddCylinder({0.55f, 0, 1.05f}, 0.16f, 0.2f, 0.1f, 10, true, true);
}

void BallHull(MeshBuilder& b) {
    b.AddEllipsoid({0, 0, 0}, Vector3(0.22f), 10, 6);
}

void CapHull(MeshBuilder& b) {
    b.AddEllipsoid({0, -0.06f, 0}, {0.27f, 0.17f, 0.27f}, 10, 6);
    Place(b, {0, -0.05f, 0.26f}, {-8, 0, 0});
    b.AddCylinder({0, 0, 0}, 0.17f, 0.17f, 0.025f, 14, true, true);
    b.ResetTransform();
}

void BackpackHull(MeshBuilder& b) {
    b.AddBox({0, 0, -0.09f}, {0.34f, 0.38f, 0.18f});
    b.AddEllipsoid({0, 0.19f, -0.09f}, {0.17f, 0.06f, 0.09f}, 8, 4);
    b.AddBox({0, -0.07f, -0.185f}, {0.22f, 0.14f, 0.03f});
}

struct HullEntry {
    const char* name;
    void (*build)(MeshBuilder&);
};

constexpr HullEntry kHulls[] = {
    {"character_body", CharacterBodyHull},
    {"monster", [](MeshBuilder& b) { MonsterHull(b, false); }},
    {"monster_boss", [](MeshBuilder& b) { MonsterHull(b, true); }},
    {"coin", CoinHull},
    {"key", KeyHull},
    {"powerup_speed", PowerUpSpeedHull},
    {"dog_house", DogHouseHull},
    {"ball", BallHull},
    {"extra_cap", CapHull},
    {"extra_backpack", BackpackHull},
};

}  // namespace

bool OutlineHull(std::string_view name, const MeshData& mesh, MeshData& hull) {
    for (const HullEntry& e : kHulls) {
        if (name != e.name) continue;
        MeshData shell;
        MeshBuilder b(shell);
        e.build(b);
        b.Finish();
        hull = engine::WeldForOutline(shell);
        hull.name = std::string(name) + ".hull";
        return true;
    }
    // A skin extra's shell is the extra itself with fewer segments, where that is a closed
    // shell at most 60% of the extra's triangles (accessories are small on screen, and several
    // characters wear them at once); else the outline draws the extra.
    if (ExtraSlot(name)) {
        MeshData shell;
        Extra(shell, std::string(name).c_str(), kExtraDetail * 0.5f);
        MeshData welded = engine::WeldForOutline(shell);
        if (welded.TriangleCount() * 5 >= mesh.TriangleCount() * 3 ||
            engine::OpenEdgeCount(welded) != 0)
            return false;
        hull = std::move(welded);
        hull.name = std::string(name) + ".hull";
        return true;
    }
    return false;
}

}  // namespace Art::Build
