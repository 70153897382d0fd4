// The one engine random source, seedable (--seed) so that a headless run is a pure function of
// its inputs. A 64-bit permuted congruential generator: the same seed gives the same sequence on
// every build, which the standard distributions do not promise.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint32_t NextUInt();
    // Uniform in [0, 1] (both ends included).
    static float Value();
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is
    // empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    static float Range(float min, float max);
};

}  // namespace engine
