// The monster: a big round brute with horns, a toothy grin, angry brows and claws, about 1.8
// units tall. The boss is the same build in red, larger, with back spikes and a crown.
#include "game/art/ArtBuilders.h"
#include "game/art/ArtPalette.h"

namespace Art::Build {

using namespace Art::Palette;

void Monster(MeshData& m, bool boss) {
    MeshBuilder b(m);
    const Color body = boss ? kBoss : kMonster;
    const Color belly = boss ? kBossBelly : kMonsterBelly;
    b.SetColor(body);
    b.AddEllipsoid({0, 0.92f, 0}, {0.78f, 0.82f, 0.70f}, 16, 10);
    b.SetColor(belly);
    b.AddEllipsoid({0, 0.70f, 0.34f}, {0.52f, 0.50f, 0.40f}, 11, 7);
    b.SetColor(body);
    for (const float side : {-1.0f, 1.0f}) {
        // Legs and arms.
        b.AddEllipsoid({side * 0.38f, 0.14f, 0.08f}, {0.24f, 0.16f, 0.30f}, 10, 6);
        const engine::Matrix4 arm = engine::TrsMatrix({side * 0.80f, 0.78f, 0.12f},
                                                      engine::EulerDegrees({20, 0, side * 35.0f}));
        b.SetTransform(arm);
        b.AddEllipsoid({0, 0, 0}, {0.16f, 0.34f, 0.18f}, 10, 6);
        b.SetColor(kHorn);
        for (int c = -1; c <= 1; ++c) {
            // Claws at the end of the arm, pointing down and forward.
            b.SetTransform(arm * engine::TrsMatrix({static_cast<float>(c) * 0.07f, -0.30f, 0.10f},
                                                   engine::EulerDegrees({150, 0, 0})));
            b.AddCylinder({0, 0, 0}, 0.045f, 0.0f, 0.12f, 8, true, true);
        }
        b.SetColor(body);
        b.ResetTransform();
        // Horns, curving outwards.
        b.SetColor(kHorn);
        Place(b, {side * 0.40f, 1.55f, 0.0f}, {0, 0, side * -28.0f});
        b.AddCylinder({0, 0, 0}, 0.13f, 0.0f, 0.42f, 12, true, true);
        b.ResetTransform();
        // Eyes with angry brows.
        b.SetColor(kEyeWhite);
        b.AddEllipsoid({side * 0.25f, 1.22f, 0.55f}, {0.17f, 0.19f, 0.12f}, 10, 7);
        // Pupils set high so the monster glares up at the camera above it.
        b.SetColor(kPupil);
        b.AddEllipsoid({side * 0.22f, 1.26f, 0.64f}, {0.085f, 0.10f, 0.04f}, 8, 5);
        b.SetColor(kEyeWhite);
        b.AddEllipsoid({side * 0.19f, 1.30f, 0.67f}, Vector3(0.028f), 6, 4);
        b.SetColor(kBrow);
        Place(b, {side * 0.27f, 1.50f, 0.56f}, {-15, 0, side * -22.0f});
        b.AddBox({0, 0, 0}, {0.30f, 0.07f, 0.08f});
        b.ResetTransform();
    }
    // The grin: a dark maw with a tongue and a row of teeth.
    b.SetColor(kMaw);
    const engine::Matrix4 mouth =
        engine::TrsMatrix({0, 0.92f, 0.62f}, engine::EulerDegrees({-25, 0, 0}));
    b.SetTransform(mouth);
    b.AddEllipsoid({0, 0, 0}, {0.38f, 0.16f, 0.10f}, 12, 6);
    b.SetColor(kTongue);
    b.AddEllipsoid({0.04f, -0.07f, 0.05f}, {0.17f, 0.06f, 0.07f}, 8, 5);
    b.SetColor(kTooth);
    for (int t = -3; t <= 3; ++t) {
        // Fangs hanging from the upper lip, the outer ones shorter.
        const float x = static_cast<float>(t) * 0.1f;
        const float k = static_cast<float>(t * t);
        b.SetTransform(mouth * engine::TrsMatrix({x, 0.12f - 0.008f * k, 0.07f - 0.006f * k},
                                                 engine::EulerDegrees({180, 0, 0})));
        b.AddCylinder({0, 0, 0}, 0.045f, 0.0f, 0.14f - 0.008f * k, 6, false, true);
    }
    b.ResetTransform();
    if (boss) {
        // Back spikes and a golden crown between the horns.
        b.SetColor(body);
        for (int i = 0; i < 4; ++i) {
            const float y = 1.45f - static_cast<float>(i) * 0.28f;
            Place(b, {0, y, -0.55f + static_cast<float>(i) * 0.02f},
                  {-70.0f + static_cast<float>(i) * 12.0f, 0, 0});
            b.AddCylinder({0, 0, 0}, 0.12f, 0.0f, 0.30f, 8, false, true);
        }
        b.ResetTransform();
        b.SetColor(kGold);
        b.AddCylinder({0, 1.62f, 0}, 0.30f, 0.34f, 0.16f, 16, false, true);
        for (int i = 0; i < 5; ++i) {
            const float a = static_cast<float>(i) / 5.0f * 6.2831853f;
            Place(b, {std::sin(a) * 0.30f, 1.78f, std::cos(a) * 0.30f});
            b.AddCylinder({0, 0, 0}, 0.08f, 0.0f, 0.20f, 6, false, true);
            b.SetColor(kRed);
            b.AddEllipsoid({0, -0.06f, 0}, Vector3(0.04f), 8, 6);
            b.SetColor(kGold);
        }
        b.ResetTransform();
    }
    b.Finish();
}

}  // namespace Art::Build
