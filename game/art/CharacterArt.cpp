// The character body (a rounded bean with feet, little arms, eyes, cheeks and a smile) and the
// ball. The body is about 1 unit tall and faces +Z.
#include "game/art/ArtBuilders.h"
#include "game/art/ArtPalette.h"

namespace Art::Build {

using namespace Art::Palette;

void Place(MeshBuilder& b, const Vector3& at, const Vector3& eulerDeg, const Vector3& scale) {
    b.SetTransform(engine::TrsMatrix(at, engine::EulerDegrees(eulerDeg), scale));
}

// Segment counts are for a body some forty pixels tall on screen, nine of them in a level.
void CharacterBody(MeshData& m) {
    MeshBuilder b(m);
    b.SetColor(kBody);
    b.AddEllipsoid({0, 0.53f, 0}, {0.36f, 0.47f, 0.34f}, 14, 9);
    b.SetColor(kBodyShade);
    for (const float side : {-1.0f, 1.0f}) {
        // Feet, slightly forward, and stubby arms angled out.
        b.AddEllipsoid({side * 0.16f, 0.07f, 0.05f}, {0.12f, 0.08f, 0.16f}, 7, 4);
        Place(b, {side * 0.35f, 0.45f, 0.0f}, {0, 0, side * 25.0f});
        b.AddEllipsoid({0, 0, 0}, {0.075f, 0.16f, 0.085f}, 6, 4);
        b.ResetTransform();
    }
    for (const float side : {-1.0f, 1.0f}) {
        b.SetColor(kEyeWhite);
        b.AddEllipsoid({side * 0.12f, 0.70f, 0.27f}, {0.085f, 0.10f, 0.06f}, 7, 5);
        b.SetColor(kPupil);
        b.AddEllipsoid({side * 0.115f, 0.69f, 0.322f}, {0.048f, 0.060f, 0.022f}, 6, 3);
        b.SetColor(kEyeWhite);
        b.AddEllipsoid({side * 0.10f, 0.715f, 0.343f}, Vector3(0.016f), 5, 3);
        b.SetColor(kCheek);
        b.AddEllipsoid({side * 0.22f, 0.58f, 0.255f}, {0.055f, 0.032f, 0.03f}, 6, 3);
    }
    // A smile: a small arc of flattened beads.
    b.SetColor(kMouth);
    for (int i = 0; i < 5; ++i) {
        const float t = (static_cast<float>(i) - 2.0f) / 2.0f;
        b.AddEllipsoid({t * 0.055f, 0.565f + t * t * 0.018f, 0.322f - std::fabs(t) * 0.012f},
                       {0.022f, 0.016f, 0.015f}, 4, 3);
    }
    b.Finish();
}

void Ball(MeshData& m) {
    MeshBuilder b(m);
    b.AddEllipsoid({0, 0, 0}, Vector3(0.22f), 12, 9);
    // Panels by direction: a white ball with orange and blue bands.
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vector3 n = m.normals[i];
        const float band = std::sin(std::atan2(n.x, n.z) * 3.0f) * (1.0f - n.y * n.y);
        m.colors[i] = band > 0.35f ? kBallB : band < -0.35f ? kBallC : kBallA;
    }
    b.Finish();
}

}  // namespace Art::Build
