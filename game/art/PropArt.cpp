// Level props: the monster's dog house and portal, tombs, coins, keys, power-ups, the ground
// arrow head, floor, walls, obstacles, the chest and a soft shadow disc.
#include <array>

#include "engine/math/VectorMath.h"
#include "game/art/ArtBuilders.h"
#include "game/art/ArtPalette.h"

namespace Art::Build {

using namespace Art::Palette;

namespace {
constexpr float kTau = 6.2831853f;
}

void DogHouse(MeshData& m) {
    MeshBuilder b(m);
    // Walls with plank bands, a red gabled roof, a dark round-topped door and a bowl.
    b.SetColor(kWood);
    b.AddBox({0, 0.55f, 0}, {1.5f, 1.1f, 1.5f});
    b.SetColor(kWoodDark);
    for (int i = 0; i < 3; ++i) {
        b.AddBox({0, 0.25f + 0.35f * static_cast<float>(i), 0}, {1.54f, 0.04f, 1.54f});
    }
    b.AddBox({0, 0.03f, 0}, {1.62f, 0.06f, 1.62f});
    b.SetColor(kRoof);
    for (const float side : {-1.0f, 1.0f}) {
        Place(b, {side * 0.42f, 1.38f, 0}, {0, 0, side * -38.0f});
        b.AddBox({0, 0, 0}, {1.08f, 0.12f, 1.78f});
    }
    b.ResetTransform();
    // Gable ends.
    b.SetColor(kWood);
    for (const float z : {0.75f, -0.75f}) {
        // Corners clockwise seen from outside, so each gable faces away from the house.
        const Vector3 l(-0.75f, 1.1f, z), top(0.0f, 1.68f, z), r(0.75f, 1.1f, z);
        if (z > 0) {
            b.AddTriangle(l, r, top);
        } else {
            b.AddTriangle(l, top, r);
        }
    }
    b.SetColor(kDoor);
    b.AddBox({0, 0.36f, 0.74f}, {0.62f, 0.72f, 0.04f});
    Place(b, {0, 0.72f, 0.74f}, {90, 0, 0});
    b.AddCylinder({0, -0.02f, 0}, 0.31f, 0.31f, 0.04f, 16, false, true);
    b.ResetTransform();
    b.SetColor(kGold);
    b.AddBox({0, 1.2f, 0.78f}, {0.5f, 0.16f, 0.04f});  // name plate
    b.SetColor(kBlue);
    b.AddCylinder({0.55f, 0, 1.05f}, 0.16f, 0.2f, 0.1f, 14, false, true);
    b.SetColor(kBrown);
    b.AddEllipsoid({0.55f, 0.1f, 1.05f}, {0.14f, 0.03f, 0.14f}, 10, 6);
    b.Finish();
}

void Portal(MeshData& m) {
    MeshBuilder b(m);
    // An upright ring on a stone plinth; the swirl inside is its own mesh.
    b.SetColor(kPortal);
    Place(b, {0, 1.15f, 0}, {90, 0, 0});
    b.AddTorus({0, 0, 0}, 0.95f, 0.14f, 28, 8);
    b.SetColor(kPortalGlow);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) / 8.0f * kTau;
        b.AddEllipsoid({std::sin(a) * 0.95f, 0.0f, std::cos(a) * 0.95f}, Vector3(0.07f), 8, 6);
    }
    b.ResetTransform();
    b.SetColor(kStone);
    b.AddCylinder({0, 0, 0}, 0.9f, 0.75f, 0.18f, 10, false, true);
    b.SetColor(kStoneDark);
    b.AddBox({0, 0.24f, 0}, {0.5f, 0.12f, 0.4f});
    b.Finish();
}

void PortalSwirl(MeshData& m) {
    MeshBuilder b(m);
    // A disc facing +Z whose colours spiral from the glow at the centre to violet at the rim.
    Place(b, {0, 1.15f, 0}, {90, 0, 0});
    b.AddDisc({0, 0, 0}, 0.84f, 32);
    b.AddDisc({0, 0, 0}, 0.84f, 32);
    // The second disc faces the other way (seen from behind the portal).
    const size_t half = m.indices.size() / 2;
    for (size_t t = half; t + 2 < m.indices.size(); t += 3)
        std::swap(m.indices[t + 1], m.indices[t + 2]);
    const size_t halfV = m.positions.size() / 2;
    for (size_t i = halfV; i < m.positions.size(); ++i) m.normals[i] = -m.normals[i];
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vector3 p = m.positions[i] - Vector3(0, 1.15f, 0);
        const float r = engine::Length(p) / 0.84f;
        const float a = std::atan2(p.y, p.x);
        const float swirl = 0.5f + 0.5f * std::sin(a * 3.0f + r * 6.0f);
        m.colors[i] =
            engine::Lerp(kPortalGlow, kPortal, std::clamp(r * 0.8f + swirl * 0.3f, 0.0f, 1.0f));
    }
    b.Finish();
}

void Tomb(MeshData& m) {
    MeshBuilder b(m);
    b.SetColor(kSoil);
    b.AddEllipsoid({0, 0, 0.2f}, {0.42f, 0.12f, 0.6f}, 14, 8);
    b.SetColor(kGrass);
    b.AddEllipsoid({0.25f, 0.05f, 0.5f}, {0.08f, 0.06f, 0.08f}, 8, 6);
    b.SetColor(kStone);
    b.AddBox({0, 0.36f, -0.1f}, {0.56f, 0.62f, 0.16f});
    Place(b, {0, 0.67f, -0.18f}, {90, 0, 0});
    b.AddCylinder({0, 0, 0}, 0.28f, 0.28f, 0.16f, 16, false, true);
    b.ResetTransform();
    b.SetColor(kStoneDark);
    b.AddBox({0, 0.52f, -0.015f}, {0.07f, 0.34f, 0.02f});  // engraved cross
    b.AddBox({0, 0.58f, -0.015f}, {0.22f, 0.07f, 0.02f});
    b.AddBox({0, 0.06f, -0.1f}, {0.66f, 0.12f, 0.24f});  // footing
    b.SetColor(kPink);
    b.AddEllipsoid({-0.2f, 0.1f, 0.18f}, Vector3(0.05f), 8, 6);
    b.SetColor(kYellow);
    b.AddEllipsoid({-0.12f, 0.09f, 0.26f}, Vector3(0.04f), 8, 6);
    b.Finish();
}

namespace {
std::array<Vector2, 10> StarOutline(float outer, float inner) {
    std::array<Vector2, 10> pts{};
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) / 10.0f * kTau;
        const float r = i % 2 == 0 ? outer : inner;
        pts[static_cast<size_t>(i)] = {std::sin(a) * r, std::cos(a) * r};
    }
    return pts;
}
}  // namespace

void Coin(MeshData& m) {
    MeshBuilder b(m);
    // Stands upright (faces +Z and -Z) so that spinning about Y shows it off; centre at 0.45.
    b.SetColor(kGold);
    Place(b, {0, 0.45f, 0}, {90, 0, 0});
    b.AddCylinder({0, -0.05f, 0}, 0.32f, 0.32f, 0.1f, 14, true, true);
    b.SetColor(kGoldDark);
    b.AddTorus({0, 0, 0}, 0.31f, 0.035f, 14, 4);
    b.SetColor(kGoldLight);
    const auto star = StarOutline(0.17f, 0.075f);
    Place(b, {0, 0.45f, 0}, {0, 0, 0});
    b.AddExtrudedPolygon(star, 0.13f);
    b.Finish();
}

void Key(MeshData& m) {
    MeshBuilder b(m);
    // Upright like the coin: a bow ring, a shaft and two teeth.
    b.SetColor(kGold);
    Place(b, {0, 0.72f, 0}, {90, 0, 0});
    b.AddTorus({0, 0, 0}, 0.14f, 0.05f, 20, 8);
    b.ResetTransform();
    b.AddBox({0, 0.42f, 0}, {0.07f, 0.46f, 0.07f});
    b.SetColor(kGoldDark);
    b.AddBox({0.07f, 0.26f, 0}, {0.12f, 0.06f, 0.06f});
    b.AddBox({0.06f, 0.36f, 0}, {0.09f, 0.05f, 0.06f});
    b.SetColor(kRed);
    Place(b, {0, 0.72f, 0}, {90, 0, 0});
    b.AddEllipsoid({0, 0, 0}, {0.05f, 0.03f, 0.05f}, 8, 6);
    b.Finish();
}

void PowerUpSpeed(MeshData& m) {
    MeshBuilder b(m);
    // A lightning bolt over a glowing ring.
    const Vector2 bolt[] = {{0.05f, 0.42f}, {-0.22f, -0.02f}, {-0.02f, -0.02f}, {-0.12f, -0.42f},
                            {0.22f, 0.08f}, {0.02f, 0.08f},   {0.14f, 0.42f}};
    b.SetColor(kSpeed);
    Place(b, {0, 0.65f, 0});
    b.AddExtrudedPolygon(bolt, 0.12f);
    b.ResetTransform();
    b.SetColor(kSpeedBase);
    b.AddTorus({0, 0.08f, 0}, 0.36f, 0.05f, 24, 6);
    b.Finish();
}

void PowerUpInvisible(MeshData& m) {
    MeshBuilder b(m);
    // A little ghost: a dome, a skirt with a scalloped hem, two eyes. Coarse segments: a level
    // may hold several, each drawn twice (body and outline hull), and at its size on screen
    // finer ones do not show.
    b.SetColor(kGhost);
    b.AddEllipsoid({0, 0.72f, 0}, {0.26f, 0.26f, 0.24f}, 12, 8);
    b.AddCylinder({0, 0.36f, 0}, 0.27f, 0.26f, 0.36f, 12, true, false);
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) / 6.0f * kTau;
        b.AddEllipsoid({std::sin(a) * 0.2f, 0.36f, std::cos(a) * 0.2f}, Vector3(0.085f), 6, 4);
    }
    b.SetColor(kPupil);
    for (const float side : {-1.0f, 1.0f}) {
        b.AddEllipsoid({side * 0.09f, 0.74f, 0.225f}, {0.04f, 0.06f, 0.02f}, 6, 4);
    }
    b.SetColor(kSpeedBase);
    b.AddTorus({0, 0.08f, 0}, 0.36f, 0.05f, 16, 4);
    b.Finish();
}

void Arrow(MeshData& m) {
    MeshBuilder b(m);
    // A flat chevron head lying on the ground, pointing +Z.
    const Vector2 head[] = {{0, 0.35f},       {0.3f, -0.05f},   {0.12f, -0.05f}, {0.12f, -0.25f},
                            {-0.12f, -0.25f}, {-0.12f, -0.05f}, {-0.3f, -0.05f}};
    b.SetColor(kWhite);
    Place(b, {0, 0.04f, 0}, {90, 0, 0});
    b.AddExtrudedPolygon(head, 0.06f);
    b.Finish();
}

void Floor(MeshData& m) {
    MeshBuilder b(m);
    // 20 x 20 units of 2-unit tiles in two soft tones, top at y = 0, as a slab.
    constexpr int kTiles = 10;
    constexpr float kTile = 2.0f;
    const float half = kTiles * kTile * 0.5f;
    for (int z = 0; z < kTiles; ++z) {
        for (int x = 0; x < kTiles; ++x) {
            b.SetColor((x + z) % 2 == 0 ? kFloorA : kFloorB);
            const float x0 = -half + static_cast<float>(x) * kTile,
                        z0 = -half + static_cast<float>(z) * kTile;
            b.AddQuad({x0, 0, z0}, {x0, 0, z0 + kTile}, {x0 + kTile, 0, z0 + kTile},
                      {x0 + kTile, 0, z0});
        }
    }
    b.SetColor(kWallSide);
    for (int side = 0; side < 4; ++side) {
        Place(b, {0, 0, 0}, {0, 90.0f * static_cast<float>(side), 0});
        b.AddQuad({half, -0.3f, half}, {half, 0, half}, {-half, 0, half}, {-half, -0.3f, half});
    }
    b.Finish();
}

void Wall(MeshData& m) {
    MeshBuilder b(m);
    // A unit block (origin at the bottom centre) with a lighter capping.
    b.SetColor(kWallSide);
    b.AddBox({0, 0.45f, 0}, {1.0f, 0.9f, 1.0f});
    b.SetColor(kWallTop);
    b.AddBox({0, 0.95f, 0}, {1.04f, 0.1f, 1.04f});
    b.Finish();
}

void ObstacleBox(MeshData& m) {
    MeshBuilder b(m);
    // A wooden crate with a darker frame.
    b.SetColor(kWood);
    b.AddBox({0, 0.5f, 0}, {0.96f, 0.96f, 0.96f});
    b.SetColor(kWoodDark);
    for (const float y : {0.06f, 0.94f}) {
        for (const float s : {-0.47f, 0.47f}) {
            b.AddBox({0, y, s}, {1.0f, 0.12f, 0.1f});
            b.AddBox({s, y, 0}, {0.1f, 0.12f, 1.0f});
        }
    }
    for (const float sx : {-0.47f, 0.47f}) {
        for (const float sz : {-0.47f, 0.47f}) b.AddBox({sx, 0.5f, sz}, {0.12f, 1.0f, 0.12f});
    }
    b.Finish();
}

void ObstaclePillar(MeshData& m) {
    MeshBuilder b(m);
    b.SetColor(kStoneDark);
    b.AddCylinder({0, 0, 0}, 0.55f, 0.5f, 0.2f, 12, false, true);
    b.SetColor(kStone);
    b.AddCylinder({0, 0.2f, 0}, 0.4f, 0.36f, 1.6f, 12, false, false);
    b.SetColor(kStoneDark);
    b.AddCylinder({0, 1.8f, 0}, 0.5f, 0.55f, 0.2f, 12, false, true);
    b.Finish();
}

void ObstacleRock(MeshData& m) {
    MeshBuilder b(m);
    b.SetColor(kStone);
    b.AddEllipsoid({0, 0.35f, 0}, {0.7f, 0.45f, 0.6f}, 9, 6);
    // Knock the sphere about a little and shade it flat, so it reads as faceted stone.
    for (Vector3& p : m.positions) {
        const float n = std::sin(p.x * 7.1f + p.z * 3.3f) * std::cos(p.y * 5.7f - p.x * 2.1f);
        p += engine::Normalize(p - Vector3(0, 0.35f, 0)) * n * 0.08f;
        p.y = std::max(p.y, 0.0f);
    }
    MeshData flat;
    flat.name = m.name;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3 a = m.positions[m.indices[t]], c = m.positions[m.indices[t + 1]],
                      d = m.positions[m.indices[t + 2]];
        if (engine::Length(engine::Cross(c - a, d - a)) < 1e-8f) continue;
        const auto base = static_cast<uint32_t>(flat.positions.size());
        const Vector3 n = engine::Normalize(engine::Cross(c - a, d - a));
        const float shade = 0.9f + 0.1f * n.y;
        for (const Vector3& p : {a, c, d}) {
            flat.positions.push_back(p);
            flat.normals.push_back(n);
            flat.colors.push_back({kStone.r * shade, kStone.g * shade, kStone.b * shade, 1});
            flat.uvs.push_back({0, 0});
        }
        flat.indices.insert(flat.indices.end(), {base, base + 1, base + 2});
    }
    m = std::move(flat);
    m.RecalculateBounds();
}

void ObstacleBush(MeshData& m) {
    MeshBuilder b(m);
    const Vector3 blobs[] = {{0, 0.45f, 0},        {0.35f, 0.32f, 0.1f}, {-0.33f, 0.34f, 0.05f},
                             {0.05f, 0.3f, 0.32f}, {0.0f, 0.32f, -0.3f}, {0.1f, 0.72f, 0.05f}};
    int i = 0;
    for (const Vector3& c : blobs) {
        b.SetColor(i++ % 2 == 0 ? kLeaf : kLeafLight);
        b.AddEllipsoid(c, Vector3(0.34f), 8, 5);
    }
    b.SetColor(kRed);
    b.AddEllipsoid({0.25f, 0.62f, 0.28f}, Vector3(0.05f), 6, 4);
    b.AddEllipsoid({-0.3f, 0.5f, 0.25f}, Vector3(0.05f), 6, 4);
    b.Finish();
}

void ObstacleCone(MeshData& m) {
    MeshBuilder b(m);
    b.SetColor(kConeOrange);
    b.AddBox({0, 0.04f, 0}, {0.6f, 0.08f, 0.6f});
    b.AddCylinder({0, 0.08f, 0}, 0.24f, 0.17f, 0.25f, 14, true, false);
    b.SetColor(kWhite);
    b.AddCylinder({0, 0.33f, 0}, 0.17f, 0.12f, 0.18f, 14, true, false);
    b.SetColor(kConeOrange);
    b.AddCylinder({0, 0.51f, 0}, 0.12f, 0.03f, 0.24f, 14, true, true);
    b.Finish();
}

void ShadowBlob(MeshData& m) {
    MeshBuilder b(m);
    b.SetColor(kWhite);
    b.AddDisc({0, 0.01f, 0}, 0.5f, 16);
    b.Finish();
}

void BackgroundGradient(MeshData& m) {
    MeshBuilder b(m);
    // A wide backdrop ring seen from inside, white at the bottom fading to black at the top, so
    // that an unlit material shows "_Color" + "_EmissionColor" low and "_EmissionColor" high.
    b.AddCylinder({0, -5, 0}, 80.0f, 80.0f, 45.0f, 32, true, false);
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        std::swap(m.indices[t + 1], m.indices[t + 2]);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        m.normals[i] = -m.normals[i];
        const float k = 1.0f - std::clamp((m.positions[i].y + 5.0f) / 45.0f, 0.0f, 1.0f);
        m.colors[i] = {k, k, k, 1.0f};
    }
    b.Finish();
}

void Chest(MeshData& m) {
    MeshBuilder b(m);
    b.SetColor(kWood);
    b.AddBox({0, 0.25f, 0}, {0.9f, 0.5f, 0.6f});
    Place(b, {0, 0.5f, 0}, {0, 0, 90});
    b.AddCylinder({0, -0.45f, 0}, 0.3f, 0.3f, 0.9f, 12, false, true);
    b.ResetTransform();
    b.SetColor(kGold);
    for (const float x : {-0.3f, 0.3f}) {
        b.AddBox({x, 0.25f, 0}, {0.08f, 0.52f, 0.62f});
        Place(b, {x, 0.5f, 0}, {0, 0, 90});
        b.AddCylinder({0, -0.04f, 0}, 0.315f, 0.315f, 0.08f, 12, false, true);
        b.ResetTransform();
    }
    b.AddBox({0, 0.48f, 0.31f}, {0.16f, 0.2f, 0.06f});
    b.Finish();
}

}  // namespace Art::Build
