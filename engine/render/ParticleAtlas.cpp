// Particle shapes drawn once at start-up.
#include "engine/render/ParticleAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Computes four white shapes pixel by pixel from distance and angle formulas, writing the coverage
// to alpha. Cells run left to right, then down by row, so cell 2 starts at (0, 64).
Bitmap MakeParticleAtlas() {
    constexpr int kCell = 64;
    Bitmap atlas(kCell * 2, kCell * 2, 4);
    for (int cell = 0; cell < 4; ++cell) {
        const int ox = (cell % 2) * kCell, oy = (cell / 2) * kCell;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                // Samples pixel centres, mapped to -1..1 across the cell: x = 0 gives about -0.984
                // and x = 63 about 0.984, which keeps the shapes symmetric.
                const float u = (static_cast<float>(x) + 0.5f) / kCell * 2.0f - 1.0f;
                const float v = (static_cast<float>(y) + 0.5f) / kCell * 2.0f - 1.0f;
                const float r = std::sqrt(u * u + v * v);
                float a = 0.0f;
                if (cell == 0) {
                    a = std::clamp(1.0f - r, 0.0f, 1.0f);
                    a = a * a * (3.0f - 2.0f * a);
                } else if (cell == 1) {
                    const float ang = std::atan2(v, u);
                    // The absolute cosine peaks every 72 degrees, making five points; the radius
                    // runs from 0.45 between them to 0.95 at the tips.
                    const float star =
                        0.45f + 0.5f * std::pow(std::fabs(std::cos(ang * 2.5f)), 6.0f);
                    a = std::clamp((star - r) * 8.0f, 0.0f, 1.0f);
                } else if (cell == 2) {
                    // Full at radius 0.75, fading to nothing at 0.625 and 0.875.
                    a = std::clamp(1.0f - std::fabs(r - 0.75f) * 8.0f, 0.0f, 1.0f);
                } else {
                    a = (std::fabs(u) < 0.8f && std::fabs(v) < 0.45f) ? 1.0f : 0.0f;
                }
                uint8_t* p = atlas.At(ox + x, oy + y);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
            }
        }
    }
    return atlas;
}

}  // namespace engine
