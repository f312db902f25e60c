/*
 * Holds the engine's uniform draws to fixed results, to their ranges and, where the library allows
 * it, to the output of the libstdc++ distributions. The draws in a test share a seeded engine, so
 * a result depends on how many engine calls came before it as well as on the arithmetic. Changing
 * that number of calls shifts the later values even when each draw is still uniform.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <utility>

#include "engine/core/BitCast.h"
#include "engine/core/UniformDraws.h"

namespace {

using engine::UniformInt;
using engine::UniformUnitDouble;

// The cases run from a single value up to the full int range, whose 2^32 values overflow an int
// when computed as high - low. The last one puts a small range at the very bottom, where adding
// the offset must not overflow either.
const std::pair<int, int> intRanges[] = {
    {0, 0}, {0, 1}, {-5, 5}, {0, 6}, {1, 1000000000}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 2},
};

// The first draws of seed 5, as the desktop build has always drawn them: a standard library whose
// distributions work otherwise must not change them.
TEST(UniformDrawsTest, ASeedDrawsTheSameNumbersWithEveryStandardLibrary) {
    std::mt19937_64 engine(5);
    const std::uint64_t unitBits[] = {0x3fe589bf68d490b4, 0x3fa3b590ccfb8279, 0x3fccd6416420861e};
    for (std::uint64_t bits : unitBits) {
        // Comparing bit patterns catches a difference in the last place that a tolerance would
        // hide.
        EXPECT_EQ(engine::BitCast<std::uint64_t>(UniformUnitDouble(engine)), bits);
    }
    // One result for each entry of intRanges, in the same order; a new range needs its number
    // here, and inserting one early changes those after it.
    const int ints[] = {0, 0, -4, 0, 687779161, 1262612171, INT_MIN};
    int i = 0;
    for (auto [low, high] : intRanges) {
        EXPECT_EQ(UniformInt(engine, low, high), ints[i++]) << low << ".." << high;
    }
    // This engine yields 1 to 2147483646, fewer than 31 bits and not starting at 0, so one call
    // cannot fill the 53 bits of a double.
    std::minstd_rand fill(1);
    EXPECT_EQ(engine::BitCast<std::uint64_t>(UniformUnitDouble(fill)), 0x3fb5c4afc25715b1u);
}

TEST(UniformDrawsTest, StaysInItsRange) {
    std::mt19937_64 engine(9);
    for (auto [low, high] : intRanges) {
        for (int i = 0; i < 2000; ++i) {
            int value = UniformInt(engine, low, high);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
    // Both ends of a small range come up, so neither end is cut off.
    bool seen[3] = {};
    for (int i = 0; i < 200; ++i) {
        // Adding 1 maps the draws -1, 0 and 1 to the indexes 0, 1 and 2.
        seen[UniformInt(engine, -1, 1) + 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    std::minstd_rand fill(3);
    for (int i = 0; i < 2000; ++i) {
        double unit = UniformUnitDouble(fill);
        ASSERT_GE(unit, 0.0);
        // The upper bound is strict: rounding while several engine values are combined could
        // otherwise produce exactly 1.0.
        ASSERT_LT(unit, 1.0);
    }
}

#if defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE >= 11 && defined(__SIZEOF_INT128__)
// With libstdc++ the written-out draws must be the library's own, output for output.
TEST(UniformDrawsTest, MatchesTheDistributionsOfLibstdcxx) {
    for (std::uint64_t seed : {1u, 5u, 77u}) {
        std::mt19937_64 ours(seed);
        std::mt19937_64 theirs(seed);
        for (int i = 0; i < 5000; ++i) {
            // Both engines start from the same seed and must also use up the same number of calls,
            // or the draws after this one drift apart.
            ASSERT_EQ(UniformUnitDouble(ours), std::uniform_real_distribution<double>(0.0, 1.0)(theirs));
            // The ranges rotate, so double and int draws of differing widths are interleaved on
            // one engine.
            auto [low, high] = intRanges[static_cast<std::size_t>(i) % std::size(intRanges)];
            ASSERT_EQ(UniformInt(ours, low, high), std::uniform_int_distribution<int>(low, high)(theirs));
        }
        std::minstd_rand ourFill(static_cast<unsigned>(seed));
        std::minstd_rand theirFill(static_cast<unsigned>(seed));
        for (int i = 0; i < 5000; ++i) {
            ASSERT_EQ(UniformUnitDouble(ourFill),
                      std::uniform_real_distribution<double>(0.0, 1.0)(theirFill));
        }
    }
}
#endif

} // namespace
