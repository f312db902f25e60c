/*
 * Runs the approach controller and the stuck detector frame by frame at 30 frames a second. In the
 * approach tests the stick moves a small player model, whose position and facing go into the next
 * Stick call, so arrival comes out of the feedback between the two. The detector tests pass in a
 * time, a position and a flag directly. A route is begun before the stick is asked for, and
 * HasArrived is read after Stick has seen the latest position.
 */
#include <gtest/gtest.h>

#include "app/autoplay/ApproachController.h"
#include "app/autoplay/BotGeometry.h"
#include "app/autoplay/StuckDetector.h"

using namespace autoplay;

namespace {

// A player as the game moves it: at 4 units a second in the stick's direction, facing where it
// last moved, 30 frames a second.
struct WalkingPlayer {
    Vec3 position{};
    Vec3 facing{0.0f, 0.0f, -1.0f};

    void Move(Vec2 stick) {
        const float length = stick.Length();
        // A released stick keeps the last facing, and the division below never sees a zero length.
        if (length == 0.0f) {
            return;
        }
        const Vec3 velocity{stick.x / length * 4.0f, 0.0f, stick.y / length * 4.0f};
        // The velocity has length 4 however far the stick is pushed, so a quarter of it is a unit
        // vector.
        facing = velocity * 0.25f;
        position += velocity * (1.0f / 30.0f);
    }
};

} // namespace

TEST(ApproachController, WalksTheRouteThenTurnsToFaceTheBuildingAndHolds) {
    const Vec3 shop{2.5f, 0.0f, 4.0f};
    const Vec3 forward{0.0f, 0.0f, 1.0f};
    WalkingPlayer player;
    player.position = {-4.0f, 0.0f, -3.0f};
    ApproachController approach;
    // Arrives walking north-east: it must turn to face north.
    std::vector<Vec3> route{{0.0f, 0.0f, 0.0f}, FrontSpot(shop, forward)};
    approach.Begin(route, {FrontSpot(shop, forward), forward});

    int framesHolding = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const Vec2 stick = approach.Stick(player.position, player.facing);
        if (stick.x == 0.0f && stick.y == 0.0f) {
            ++framesHolding;
        } else {
            // One held frame makes any later push fail, so the held frames are one unbroken run to
            // the end.
            ASSERT_EQ(framesHolding, 0) << "the stick moved again after the player settled";
        }
        player.Move(stick);
    }
    EXPECT_TRUE(approach.HasArrived());
    EXPECT_GT(framesHolding, 200);
    EXPECT_TRUE(StandsAtFront(player.position, player.facing, shop, forward));
}

TEST(ApproachController, PushedAwayAfterArrivingItWalksBack) {
    WalkingPlayer player;
    ApproachController approach;
    approach.Begin({{1.0f, 0.0f, 0.0f}, {}});
    // At 4/30 of a unit a frame, the 1 unit takes about 8 frames; the rest are for settling.
    for (int frame = 0; frame < 30; ++frame) {
        player.Move(approach.Stick(player.position, player.facing));
    }
    ASSERT_TRUE(approach.HasArrived());
    player.position = {3.0f, 0.0f, 0.0f};
    const Vec2 stick = approach.Stick(player.position, player.facing);
    EXPECT_FALSE(approach.HasArrived());
    EXPECT_LT(stick.x, -0.99f);
}

TEST(StuckDetector, ReportsPushingWithoutGettingAnywhere) {
    StuckDetector detector;
    const Vec3 wall{5.0f, 0.0f, 0.0f};
    float time = 0.0f;
    bool stuck = false;
    for (; time < 1.4f && !stuck; time += 1.0f / 30.0f) {
        stuck = detector.Update(time, wall, true);
    }
    EXPECT_FALSE(stuck) << "not before the window has passed";
    // The clock runs on from the first loop, so the report must come between about 1.4 and 1.6
    // seconds.
    for (; time < 1.6f; time += 1.0f / 30.0f) {
        stuck = detector.Update(time, wall, true);
    }
    EXPECT_TRUE(stuck);
}

TEST(StuckDetector, WalkingOrStandingStillIsNotStuck) {
    StuckDetector detector;
    Vec3 position{};
    for (int frame = 0; frame < 120; ++frame) {
        position.x += 4.0f / 30.0f;
        ASSERT_FALSE(detector.Update(static_cast<float>(frame) / 30.0f, position, true))
            << "walking, frame " << frame;
    }
    for (int frame = 120; frame < 240; ++frame) {
        ASSERT_FALSE(detector.Update(static_cast<float>(frame) / 30.0f, position, false))
            << "standing, frame " << frame;
    }
}
