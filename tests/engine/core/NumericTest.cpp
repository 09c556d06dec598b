/*
 * Pins down the small number helpers and the random source. The rounding, interpolation and text
 * tests compare fixed inputs with exact results, while the random tests seed the shared generator
 * first, so that their draws are the same on every run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Numeric.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(Numeric, RoundsHalfToEven) {
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The value 0.49999997 is the
    // largest float below one half, and adding 0.5 and cutting off the fraction would wrongly make
    // it 1.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4},  {-0.5f, 0},  {-1.5f, -2}, {0.49999997f, 0},
                                           {1.5f, 2}, {2.51f, 3}, {-2.5f, -2}, {7.0f, 7},   {-3.2f, -3}};
    for (auto [in, out] : cases) EXPECT_EQ(RoundToInt(in), out) << in;
}

TEST(Numeric, LerpClampsItsParameter) {
    EXPECT_FLOAT_EQ(Lerp(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Lerp(0, 10, 3), 10);
    EXPECT_FLOAT_EQ(Lerp(10, 0, 0.5f), 5);
}

TEST(Numeric, DecimalTextHasNoGrouping) {
    EXPECT_EQ(DecimalText(1234567), "1234567");
    EXPECT_EQ(DecimalText(-500), "-500");
    EXPECT_EQ(DecimalText(0), "0");
}

TEST(Random, IntegerRangesExcludeTheUpperEnd) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // After 2000 draws all four values must have turned up, which shows that 3 can be reached
    // although 4 cannot.
    EXPECT_EQ(seen.size(), 4u);
    // An empty range gives its lower end.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(-5, -4), -5);
}

TEST(Random, FloatRangesStayInsideBothEnds) {
    Random::Seed(11);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Range(0.5f, 1.0f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Both bounds lie within 0.01 of an end, so the draws have to spread over the whole range and
    // not just stay inside it.
    EXPECT_LT(lo, 0.51f);
    EXPECT_GT(hi, 0.99f);
}

TEST(Random, SameSeedSameDraws) {
    Random::Seed(42);
    const int a = Random::Range(0, 1000);
    const float b = Random::Range(0.0f, 1.0f);
    // Seeding again has to replay the integer and the float draw in the same order.
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000), a);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), b);
}

}  // namespace
}  // namespace engine
