/*
 * Checks small helpers that stand alone: random numbers in a range, widening a 2D point, enum
 * names and converting a float to an int. The random tests use fixed seeds, so their results
 * repeat.
 */
#include <gtest/gtest.h>

#include "core/FloatToInt.h"
#include "core/RandomExtensions.h"
#include "core/VectorExtensions.h"
#include "world/BuildingKind.h"

TEST(RandomExtensionsTest, StaysWithinItsRangeAndAnEmptyRangeGivesItsEnd) {
    Random random(42);
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 10000; ++i) {
        float v = RandomExtensions::Next(random, -2.0f, 2.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        EXPECT_EQ(RandomExtensions::Next(random, 5.0f, 5.0f), 5.0f);
    }
    EXPECT_GE(lowest, -2.0f);
    EXPECT_LE(highest, 2.0f);
    // The outer 0.1 at each end is a fortieth of the width of 4, so about 250 of the 10000 draws
    // should land there.
    EXPECT_LT(lowest, -1.9f);
    EXPECT_GT(highest, 1.9f);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Next(0, 100), b.Next(0, 100));
    }
    EXPECT_EQ(a.Next(5, 5), 5);
}

TEST(VectorExtensionsTest, TwoDimensionalPointGetsZeroDepth) {
    Vec3 v = VectorExtensions::ToV3(Vec2{0.3f, -0.7f});
    EXPECT_EQ(v, (Vec3{0.3f, -0.7f, 0.0f}));
}

TEST(EnumNamesTest, NamesMembersAndFallsBackToTheNumber) {
    EXPECT_EQ(EnumToString(BuildingKind::Sawmill), "Sawmill");
    // Naming an unknown member gives its number, while parsing an unknown name gives no value.
    EXPECT_EQ(EnumToString(static_cast<BuildingKind>(42)), "42");
    EXPECT_EQ(EnumParse<BuildingKind>("Well"), BuildingKind::Well);
    EXPECT_FALSE(EnumParse<BuildingKind>("Castle").has_value());
}

TEST(TruncateToIntTest, TruncatesLikeACastAndGivesDefinedEndsForWhatACastCannotHold) {
    // 3e9 is above the largest int, 2147483647, and a plain cast of it would be undefined.
    const std::pair<float, int> cases[] = {
        {2.9f, 2},
        {-2.9f, -2},
        {0.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
        {3e9f, std::numeric_limits<int>::max()},
        {-3e9f, std::numeric_limits<int>::min()},
    };
    for (auto [value, expected] : cases) {
        EXPECT_EQ(TruncateToInt(value), expected) << value;
    }
}
