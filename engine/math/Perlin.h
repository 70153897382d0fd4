// Gradient noise for shakes, floating motion and other organic wobble: classic 2D Perlin noise
// on the fixed permutation of the reference implementation, so the same inputs give the same
// values on every run and build. Perlin() reads in 0..1 (0.5 on every lattice point), like the
// noise sampled by the camera's noise channel; PerlinSigned() reads in -1..1.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace detail {

inline const std::array<std::uint8_t, 512>& PerlinPermutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        static constexpr std::uint8_t kBase[256] = {
            151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225,
            140, 36,  103, 30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148,
            247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203, 117, 35,  11,  32,
            57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175,
            74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
            60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,
            65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169,
            200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,
            52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212,
            207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
            119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
            129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104,
            218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241,
            81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157,
            184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
            222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};
        std::array<std::uint8_t, 512> t{};
        for (int i = 0; i < 512; ++i) t[static_cast<std::size_t>(i)] = kBase[i & 255];
        return t;
    }();
    return table;
}

inline float PerlinFade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

inline float PerlinGrad(int hash, float x, float y) {
    // Eight gradient directions in the plane.
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace detail

// Noise in -1..1 (in practice about -0.7..0.7), 0 on every integer lattice point; continuous
// with a continuous first derivative. Non-finite inputs read 0.
inline float PerlinSigned(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.0f;
    const auto& p = detail::PerlinPermutation();
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Wrap the lattice cell into the table; large coordinates keep their fraction.
    const int xi = static_cast<int>(std::fmod(fx, 256.0f) + 256.0f) & 255;
    const int yi = static_cast<int>(std::fmod(fy, 256.0f) + 256.0f) & 255;
    const float xf = x - fx;
    const float yf = y - fy;
    const float u = detail::PerlinFade(xf);
    const float v = detail::PerlinFade(yf);
    const auto at = [&](int i) { return static_cast<int>(p[static_cast<std::size_t>(i)]); };
    const int aa = at(at(xi) + yi);
    const int ab = at(at(xi) + yi + 1);
    const int ba = at(at(xi + 1) + yi);
    const int bb = at(at(xi + 1) + yi + 1);
    const float x1 = detail::PerlinGrad(aa, xf, yf) +
                     u * (detail::PerlinGrad(ba, xf - 1, yf) - detail::PerlinGrad(aa, xf, yf));
    const float x2 =
        detail::PerlinGrad(ab, xf, yf - 1) +
        u * (detail::PerlinGrad(bb, xf - 1, yf - 1) - detail::PerlinGrad(ab, xf, yf - 1));
    return x1 + v * (x2 - x1);
}

// Noise in 0..1, 0.5 on lattice points.
inline float Perlin(float x, float y) {
    const float n = PerlinSigned(x, y) * 0.5f + 0.5f;
    return n < 0.0f ? 0.0f : (n > 1.0f ? 1.0f : n);
}

}  // namespace engine
