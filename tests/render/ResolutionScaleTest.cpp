/*
 * Feeds engine::ResolutionScale made-up frame times and checks the scale it arrives at. Play cuts
 * a stretch of time into equal frames, hands each to Frame and returns Scale. A test keeps one
 * object throughout, and its state carries over from one Play to the next, so the order of the
 * calls matters.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/ResolutionScale.h"

namespace {

// `seconds` of frames each `interval` apart; the scale at the end.
float Play(engine::ResolutionScale& scale, float interval, float seconds) {
    // Rounding keeps a quotient just under a whole number from losing a frame: 0.9 seconds of Slow
    // are 18 frames.
    for (long frames = std::lround(seconds / interval); frames > 0; --frames) {
        scale.Frame(interval);
    }
    return scale.Scale();
}

constexpr float Slow = 1.0f / 20; // a phone that cannot keep up
constexpr float Steady = 1.0f / 30;
constexpr float Fast = 1.0f / 60;

TEST(ResolutionScaleTest, SlowFramesLowerTheScaleStepByStepDownToTheLowest) {
    engine::ResolutionScale scale;
    EXPECT_FLOAT_EQ(Play(scale, Slow, 0.9f), 1.0f) << "a second of frames before any change";
    EXPECT_FLOAT_EQ(Play(scale, Slow, 0.2f), 0.8f);
    EXPECT_FLOAT_EQ(Play(scale, Slow, 1.0f), 0.64f);
    // Another step of 0.8 would give 0.512 and the next about 0.41, so 0.5 is a bound and not a
    // step.
    EXPECT_FLOAT_EQ(Play(scale, Slow, 30.0f), 0.5f);
    EXPECT_FLOAT_EQ(Play(scale, Steady, 30.0f), 0.5f) << "thirty frames a second hold the scale";
}

TEST(ResolutionScaleTest, RoomRaisesTheScaleButNotBackToOneThatWasTooMuchUntilLater) {
    engine::ResolutionScale scale;
    Play(scale, Slow, 2.2f); // 1 and 0.8 were too much
    ASSERT_FLOAT_EQ(scale.Scale(), 0.64f);
    EXPECT_FLOAT_EQ(Play(scale, Fast, 10.0f), 0.64f) << "0.8 was too much a moment ago";
    EXPECT_FLOAT_EQ(Play(scale, Fast, 14.0f), 1.0f) << "tried again after a while, and there is room";
    EXPECT_FLOAT_EQ(Play(scale, Fast, 60.0f), 1.0f) << "never above the whole resolution";
}

TEST(ResolutionScaleTest, AStallOrAHiddenPageSaysNothingOfTheDrawing) {
    engine::ResolutionScale scale;
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(scale.Frame(i % 10 == 0 ? 3.0f : Fast));
    }
    EXPECT_FLOAT_EQ(scale.Scale(), 1.0f);
    Play(scale, Fast, 0.5f);
    scale.Frame(2.0f); // the half second of slow frames before it is forgotten with it
    // Eighteen slow frames are 0.9 seconds, short of the second a change needs, so the 2-second
    // frame must not count towards it.
    EXPECT_FLOAT_EQ(Play(scale, Slow, 0.9f), 1.0f);
    EXPECT_FALSE(scale.Frame(-1.0f));
}

} // namespace
