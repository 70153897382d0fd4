// The random source: the same seed gives the same draws, and each kind of draw stays in its range
// and reaches all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

using engine::Random;

// Seeds the generator behind Random's static calls and checks the numbers it gives. Its state is
// shared, so each test seeds it before drawing; that makes the draws repeat from run to run and
// keeps the statistical limits from failing by chance now and then. Reseeding inside this helper
// lets two lists be compared whatever was drawn before.
std::vector<std::uint32_t> Draws(std::uint64_t seed, int n) {
    Random::Seed(seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::NextUInt());
    return out;
}

TEST(Random, TheSameSeedGivesTheSameDrawsAndAnotherSeedOthers) {
    EXPECT_EQ(Draws(42, 16), Draws(42, 16));
    EXPECT_NE(Draws(42, 16), Draws(43, 16));
    EXPECT_NE(Draws(0, 16), Draws(1, 16));
    const auto first = Draws(7, 1000);
    // A generator that fell into a short cycle would repeat values and leave the set smaller than
    // 1000.
    EXPECT_EQ(std::set<std::uint32_t>(first.begin(), first.end()).size(), 1000u);
}

TEST(Random, IntegerRangesIncludeTheMinimumAndExcludeTheMaximum) {
    struct Case {
        int min, max;
        bool reachesAll;  // small spans: every value appears in the draws
    };
    const Case cases[] = {{1, 4, true},
                          {-3, 3, true},
                          {0, 2, true},
                          {5, 6, true},
                          {0, 1000000, false},
                          {INT_MIN, INT_MAX, false},
                          {INT_MIN, INT_MIN + 3, true}};
    Random::Seed(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        if (c.reachesAll) {
            // Widened before subtracting so that a span larger than int cannot overflow. From -3
            // to 3 this gives 6, as 3 itself is excluded.
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(static_cast<long long>(c.max) - c.min));
        } else {
            // 4000 draws from a million values should repeat about 8 times, so 3900 leaves ample
            // room.
            EXPECT_GT(seen.size(), 3900u);
        }
    }
    // An empty or reversed range gives its minimum.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
}

TEST(Random, IntegerDrawsAreEvenlySpread) {
    Random::Seed(99);
    int buckets[10] = {};
    for (int i = 0; i < 20000; ++i) ++buckets[Random::Range(0, 10)];
    for (int count : buckets) {
        // An even spread puts 2000 draws in each bucket; the limits allow 10 percent either way.
        EXPECT_GT(count, 1800);
        EXPECT_LT(count, 2200);
    }
}

TEST(Random, FloatDrawsStayInsideTheirBoundsInEitherOrder) {
    Random::Seed(3);
    // Started at the opposite ends, so the draws themselves have to pull them apart.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = Random::Range(2.0f, -1.0f);  // x may be larger than y
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 2.0f);
    }
    // About 20 of the 20000 draws should fall within 0.001 of each end.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

}  // namespace
