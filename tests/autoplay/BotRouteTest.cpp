/*
 * Checks planned walks point by point on one fixed map, then the sidestep point and the reach of
 * drops. The route tests go through a helper that plans with a fresh planner into an empty vector;
 * the reuse test holds a long-lived planner against that same helper. A route leaves out the start
 * and ends with the target, with points on the axis and at the bridge ends in between where the
 * walk needs them.
 */
#include <gtest/gtest.h>

#include "app/autoplay/BotGeometry.h"
#include "app/autoplay/BotRoute.h"

using namespace autoplay;

namespace {

// Three islands on the x axis joined by bridges in the middle of x 6..10 and 24..28.
const std::vector<BridgeSpan> Bridges{{{8.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                                      {{26.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}};

void ExpectPoint(Vec3 actual, float x, float z, const char* what) {
    EXPECT_NEAR(actual.x, x, 1e-4f) << what;
    EXPECT_NEAR(actual.z, z, 1e-4f) << what;
}

std::vector<Vec3> PlanRoute(Vec3 from, Vec3 to, const std::vector<BridgeSpan>& bridges,
                            bool viaAxis = false) {
    std::vector<Vec3> route;
    RoutePlanner().Plan(from, to, bridges, route, viaAxis);
    return route;
}

} // namespace

TEST(BotRoute, OnOneIslandTheWalkIsStraight) {
    // No bridge lies between x 0 and -4, so the route is the target alone.
    const auto route = PlanRoute({0.0f, 0.0f, 0.0f}, {-4.0f, 0.0f, 3.5f}, Bridges);
    ASSERT_EQ(route.size(), 1u);
    ExpectPoint(route[0], -4.0f, 3.5f, "target");
}

TEST(BotRoute, CrossingTwoBridgesGoesAlongTheAxisEndToEnd) {
    const auto route = PlanRoute({-4.0f, 0.0f, 3.5f}, {34.0f, 0.0f, 1.0f}, Bridges);
    // One point on the axis, two for each bridge and the target make 6. The bridge points lie 2.5
    // from its centre, half a unit beyond the span: for the bridge at 8 they are 5.5 and 10.5.
    ASSERT_EQ(route.size(), 6u);
    ExpectPoint(route[0], -4.0f, 0.0f, "onto the axis");
    ExpectPoint(route[1], 5.5f, 0.0f, "first bridge, near end");
    ExpectPoint(route[2], 10.5f, 0.0f, "first bridge, far end");
    ExpectPoint(route[3], 23.5f, 0.0f, "second bridge, near end");
    ExpectPoint(route[4], 28.5f, 0.0f, "second bridge, far end");
    ExpectPoint(route[5], 34.0f, 1.0f, "target, close to the axis");
}

TEST(BotRoute, WalkingWestCrossesTheBridgesTheOtherWay) {
    const auto route = PlanRoute({19.0f, 0.0f, 0.5f}, {2.5f, 0.0f, 1.5f}, Bridges);
    // The start is only 0.5 off the axis and gets no point for joining it, and the bridge at 26
    // lies behind the walk, so 3 points remain.
    ASSERT_EQ(route.size(), 3u);
    ExpectPoint(route[0], 10.5f, 0.0f, "near end from the east");
    ExpectPoint(route[1], 5.5f, 0.0f, "far end");
    ExpectPoint(route[2], 2.5f, 1.5f, "target");
}

TEST(BotRoute, FromTheBridgeItselfTheWalkGoesStraightOn) {
    // Standing on the first bridge, walking to the landing point of the next island.
    const auto route = PlanRoute({7.0f, 0.0f, 0.0f}, {17.0f, 0.0f, 4.0f}, Bridges);
    // From x 7, inside the span 6 to 10, the near end at 5.5 would lead backwards and is left out.
    // The target is 4 off the axis, so the walk keeps to the axis up to x 17 before turning.
    ASSERT_EQ(route.size(), 3u);
    ExpectPoint(route[0], 10.5f, 0.0f, "far end");
    ExpectPoint(route[1], 17.0f, 0.0f, "level with the target");
    ExpectPoint(route[2], 17.0f, 4.0f, "target");
}

TEST(BotRoute, ADetourAlongTheAxisOnOneIsland) {
    // Both ends lie west of the first bridge; the last argument alone brings in the two axis
    // points.
    const auto route = PlanRoute({-4.0f, 0.0f, 3.5f}, {3.0f, 0.0f, -3.5f}, Bridges, true);
    ASSERT_EQ(route.size(), 3u);
    ExpectPoint(route[0], -4.0f, 0.0f, "onto the axis");
    ExpectPoint(route[1], 3.0f, 0.0f, "along it");
    ExpectPoint(route[2], 3.0f, -3.5f, "target");
}

TEST(BotRoute, APlannerAndARouteUsedBeforePlanAsFreshOnes) {
    // Walks one after the other, long ones before short ones and back: nothing of a walk before
    // may stay in the next.
    struct Walk {
        Vec3 from, to;
        bool viaAxis;
    };
    const Walk walks[] = {
        {{-4.0f, 0.0f, 3.5f}, {34.0f, 0.0f, 1.0f}, false}, {{0.0f, 0.0f, 0.0f}, {-4.0f, 0.0f, 3.5f}, false},
        {{19.0f, 0.0f, 0.5f}, {2.5f, 0.0f, 1.5f}, false},  {{-4.0f, 0.0f, 3.5f}, {3.0f, 0.0f, -3.5f}, true},
        {{7.0f, 0.0f, 0.0f}, {17.0f, 0.0f, 4.0f}, false},  {{34.0f, 0.0f, 1.0f}, {-4.0f, 0.0f, 3.5f}, false},
    };
    RoutePlanner planner;
    std::vector<Vec3> route;
    for (const Walk& walk : walks) {
        // The second walk plans one point into a vector that still holds six, so leftovers would
        // show in the size check below.
        planner.Plan(walk.from, walk.to, Bridges, route, walk.viaAxis);
        const std::vector<Vec3> fresh = PlanRoute(walk.from, walk.to, Bridges, walk.viaAxis);
        ASSERT_EQ(route.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            ExpectPoint(route[i], fresh[i].x, fresh[i].z, "same point as planned afresh");
        }
    }
}

TEST(BotRoute, ASidestepGoesSquareToTheBlockedWay) {
    // The blocked way is 5 long, but the step aside is SidestepDistance; the sign of the last
    // argument picks the side.
    const Vec3 left = SidestepPoint({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, 1);
    ExpectPoint(left, -SidestepDistance, 0.0f, "left of walking north is west");
    const Vec3 right = SidestepPoint({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, -1);
    ExpectPoint(right, SidestepDistance, 0.0f, "right of walking north is east");
}

TEST(BotRoute, DropIsReachableWhenFloorLiesWithinTheMagnet) {
    // An island whose floor covers x -6..6: cells centred from -5.5 to 5.5.
    const auto island = [](Vec3 cell) {
        return cell.x > -6.0f && cell.x < 6.0f && cell.z > -6.0f && cell.z < 6.0f;
    };
    EXPECT_TRUE(IsReachableFromFloor({0.3f, 0.0f, 0.2f}, 0.9f, island)) << "on the floor";
    // The avatar walks no further than about x = 5 (it refuses steps towards the water).
    EXPECT_TRUE(IsReachableFromFloor({5.8f, 0.0f, 0.0f}, 0.9f, island)) << "on the shore's outer cell";
    // From x 5 the drop is 1.2 away: too far for a magnet of 0.9, near enough for the 1.8 below.
    EXPECT_FALSE(IsReachableFromFloor({6.2f, 0.0f, 0.0f}, 0.9f, island)) << "in the water, beyond the magnet";
    EXPECT_TRUE(IsReachableFromFloor({6.2f, 0.0f, 0.0f}, 1.8f, island)) << "with a stronger magnet";
    // From (5, 5) the drop is 0.8 away on each axis, about 1.13 diagonally, which is beyond 0.9.
    EXPECT_FALSE(IsReachableFromFloor({5.8f, 0.0f, 5.8f}, 0.9f, island)) << "in the corner, diagonally";
}
