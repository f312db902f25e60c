/*
 * Pins down the geometry the bot steers by: where to stand before a building, whether a player
 * stands and looks right, whether a tool reaches a resource, and which way to push the stick.
 * These are free functions that work from the values passed in, so each test compares results for
 * chosen points. Distances and directions count on the ground, in x and z, and height is left out.
 */
#include <gtest/gtest.h>

#include "app/autoplay/BotGeometry.h"

using namespace autoplay;

namespace {

// The exchange shop of the first island: at (2.5, 0, 4), worked from z = 1.5 facing +z.
const Vec3 ShopPosition{2.5f, 0.0f, 4.0f};
const Vec3 ShopForward{0.0f, 0.0f, 1.0f};

} // namespace

TEST(BotGeometry, FrontSpotLiesOppositeTheForwardOnTheGround) {
    // The spot lies 2.5 units back along the forward, here at z = 4 - 2.5 = 1.5.
    const Vec3 spot = FrontSpot(ShopPosition, ShopForward);
    EXPECT_FLOAT_EQ(spot.x, 2.5f);
    EXPECT_FLOAT_EQ(spot.z, 1.5f);
    // A forward with a tilt or a length other than 1 gives the same spot.
    const Vec3 tilted = FrontSpot(ShopPosition, {0.0f, 0.5f, 3.0f});
    EXPECT_FLOAT_EQ(tilted.x, 2.5f);
    EXPECT_FLOAT_EQ(tilted.z, 1.5f);
    EXPECT_FLOAT_EQ(tilted.y, 0.0f);
}

TEST(BotGeometry, StandsAtFrontOnlyOnTheAxisAndLookingAlongTheForward) {
    struct Case {
        const char* what;
        Vec3 position;
        Vec3 facing;
        bool expected;
    };
    // The cases bracket the limits without fixing them exactly. Standing 1.8 units in front passes
    // and 3.1 does not, while 0.3 off the axis passes and 2 does not.
    const Case cases[] = {
        {"at the spot, facing the shop", {2.5f, 0.0f, 1.5f}, {0.0f, 0.0f, 1.0f}, true},
        {"closer, facing the shop", {2.5f, 0.0f, 2.2f}, {0.0f, 0.0f, 1.0f}, true},
        {"at the spot, facing away", {2.5f, 0.0f, 1.5f}, {0.0f, 0.0f, -1.0f}, false},
        {"at the spot, facing sideways", {2.5f, 0.0f, 1.5f}, {1.0f, 0.0f, 0.0f}, false},
        {"beside the shop, facing +z", {0.5f, 0.0f, 2.5f}, {0.0f, 0.0f, 1.0f}, false},
        {"behind the shop", {2.5f, 0.0f, 6.5f}, {0.0f, 0.0f, 1.0f}, false},
        {"too far in front", {2.5f, 0.0f, 0.9f}, {0.0f, 0.0f, 1.0f}, false},
        {"slightly off the axis", {2.8f, 0.0f, 1.5f}, {0.0f, 0.0f, 1.0f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StandsAtFront(c.position, c.facing, ShopPosition, ShopForward), c.expected) << c.what;
    }
}

TEST(BotGeometry, ReachesResourceWithinTheToolsReachAndAhead) {
    const Vec3 tree{0.0f, 0.0f, 0.0f};
    const Vec3 east{1.0f, 0.0f, 0.0f};
    // The reach is not a plain limit on the distance between the centres: 1.3 units pass with a
    // reach of 1, and below 2.5 pass with a reach of 2.
    EXPECT_TRUE(ReachesResource({-1.3f, 0.0f, 0.0f}, east, tree, 1.0f));
    EXPECT_FALSE(ReachesResource({-1.3f, 0.0f, 0.0f}, east * -1.0f, tree, 1.0f)) << "looking away";
    // The distance is 1.3 as in the first case, but the tree lies at a right angle to the facing,
    // so the angle alone decides.
    EXPECT_FALSE(ReachesResource({0.0f, 0.0f, -1.3f}, east, tree, 1.0f)) << "beside it";
    EXPECT_FALSE(ReachesResource({-2.5f, 0.0f, 0.0f}, east, tree, 1.0f)) << "out of the wood axe's reach";
    EXPECT_TRUE(ReachesResource({-2.5f, 0.0f, 0.0f}, east, tree, 2.0f)) << "in the long axe's reach";
}

TEST(BotGeometry, SteeringPointsTheStickAtTheTargetOnTheGround) {
    // The height difference of 3 is dropped, and the world's z becomes the stick's y, so (0, 5) on
    // the ground gives (0, 1).
    const Vec2 north = SteerTowards({0.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 5.0f});
    EXPECT_NEAR(north.x, 0.0f, 1e-6f);
    EXPECT_NEAR(north.y, 1.0f, 1e-6f);
    // The offset is (-1, -1) with length 1.414, so each part becomes -0.7071.
    const Vec2 southWest = SteerTowards({1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(southWest.x, -0.70710678f, 1e-5f);
    EXPECT_NEAR(southWest.y, -0.70710678f, 1e-5f);
    // The target is straight overhead, which leaves no direction on the ground. The result must be
    // exactly zero, where dividing by the length would give NaN.
    const Vec2 none = SteerTowards({1.0f, 0.0f, 1.0f}, {1.0f, 2.0f, 1.0f});
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
}
