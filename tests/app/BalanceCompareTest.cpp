#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "app/balance/BalanceCompare.h"

using balance::RankTestP;

// The rank test marks what moved beyond the spread of the games and nothing else; a game that
// never got there ranks after every game that did.
TEST(BalanceCompare, TheRankTestMarksWhatMoved) {
    const double never = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<double> run, baseline;
        bool moved;
        bool higher;
    };
    const Case cases[] = {
        {"the same games", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, false, false},
        {"interleaved", {1, 3, 5, 7, 9, 11, 13, 15}, {2, 4, 6, 8, 10, 12, 14, 16}, false, false},
        {"all later", {20, 21, 22, 23, 24, 25, 26, 27}, {1, 2, 3, 4, 5, 6, 7, 8}, true, true},
        {"all earlier", {1, 2, 3, 4, 5, 6, 7, 8}, {20, 21, 22, 23, 24, 25, 26, 27}, true, false},
        {"never finished", {never, never, never, never, never, never}, {40, 41, 42, 43, 44, 45}, true, true},
        {"two games a side", {1, 2}, {5, 6}, false, false},
        {"all equal", {3, 3, 3, 3}, {3, 3, 3, 3}, false, false},
        {"no game", {}, {1, 2, 3}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool higher = false;
        const double p = RankTestP(c.run, c.baseline, higher);
        EXPECT_GE(p, 0.0);
        EXPECT_LE(p, 1.0);
        EXPECT_EQ(p < balance::MovedBelow, c.moved) << p;
        if (c.moved) {
            EXPECT_EQ(higher, c.higher);
        }
    }
    bool higher = false;
    // Eight games a side all apart: U is 0, z about 3.31 with the correction.
    EXPECT_NEAR(RankTestP({1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}, higher), 0.00093,
                0.0001);
}
