/*
 * Generates random numbers from one shared 64-bit state. NextUInt advances it, and the other
 * methods draw through NextUInt, so each call shifts the sequence for later callers.
 */
#include "engine/core/Random.h"

#include "engine/core/Statics.h"

namespace engine {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;

Static<std::uint64_t> g_state{kDefaultSeed};
}  // namespace

void Random::Seed(std::uint64_t seed) {
    *g_state = 0;
    // Steps before and after adding the seed, so that even close seeds are mixed into the state
    // before the first draw.
    NextUInt();
    *g_state += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = *g_state;
    *g_state = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by rot; the mask turns a shift of 32 into 0 when rot is 0, since shifting by
    // the full width is undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value() {
    // 24 bits give every float of [0, 1] with an even step; dividing by 2^24 - 1 includes 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span can exceed an int. For Range(5, 8) the span is 3, and a
    // draw of 2^31 gives r = 1, hence 6.
    const auto span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the bias below 2^-32 for any span that fits an int.
    const std::uint64_t r = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
