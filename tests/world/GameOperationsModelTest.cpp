/*
 * Checks a throttle whose steady use makes operations more frequent and larger, and whose pauses
 * undo that. IsOperationTimeout returns true while the caller must wait, and it may also reset the
 * pace; MarkOperation follows each operation performed.
 */
#include <gtest/gtest.h>

#include "gameplay/GameOperationsModel.h"

TEST(GameOperationsModelTest, AfterAPauseThePaceResetsAndTheFirstOperationGrowsTheSize) {
    GameOperationsModel model;
    EXPECT_FALSE(model.IsOperationTimeout(50.0f));
    EXPECT_FLOAT_EQ(model.Timeout, 0.3f);
    EXPECT_EQ(model.Amount, 1);
    model.MarkOperation(50.0f);
    EXPECT_FLOAT_EQ(model.Timeout, 0.275f);
    EXPECT_EQ(model.Amount, 6);

    EXPECT_TRUE(model.IsOperationTimeout(50.2f));
    // The gap of 0.275 s is over, and a slightly late call keeps the pace; at 0.31 s it is lost.
    EXPECT_FALSE(model.IsOperationTimeout(50.29f));
    EXPECT_FLOAT_EQ(model.Timeout, 0.275f);
    EXPECT_EQ(model.Amount, 6);
    EXPECT_FALSE(model.IsOperationTimeout(50.31f));
    EXPECT_FLOAT_EQ(model.Timeout, 0.3f);
    EXPECT_EQ(model.Amount, 1);
}

TEST(GameOperationsModelTest, GapShrinksToItsFloorAndSizeGrowsAtMostEveryTenSeconds) {
    GameOperationsModel model;
    float time = 50.0f;
    int gaps = 0;
    float sizeAt55 = 0;
    while (time < 400.0f) {
        if (!model.IsOperationTimeout(time)) {
            model.MarkOperation(time);
            ++gaps;
        }
        if (time <= 55.0f) {
            sizeAt55 = static_cast<float>(model.Amount);
        }
        EXPECT_GE(model.Timeout, model.MinTimeout);
        EXPECT_LE(model.Amount, 100);
        // Small steps matter: overshooting the gap too far would reset the pace.
        time += 0.02f;
    }
    EXPECT_FLOAT_EQ(sizeAt55, 6.0f);
    EXPECT_FLOAT_EQ(model.Timeout, model.MinTimeout);
    // Twenty growths of 5 would give 101, so the cap cuts the last one.
    EXPECT_EQ(model.Amount, 100);
    EXPECT_GT(gaps, 1000);

    // Two operations five seconds apart grow the size once.
    GameOperationsModel paced;
    paced.MarkOperation(20.0f);
    paced.MarkOperation(25.0f);
    EXPECT_EQ(paced.Amount, 6);
}
