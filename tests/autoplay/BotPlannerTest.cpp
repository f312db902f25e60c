/*
 * Checks the bot's choice of what to do next. The tests build a small view of the first island,
 * change a few fields, and ask ChooseNextTarget for a target key, so one result stands for the
 * whole ranking of drops, buildings and trees. BotMemory adds the targets to avoid and the time
 * until which each is avoided, compared with the view's clock. IsStillWanted and GoalFor cover the
 * later steps: whether to stay with a chosen target, and where to stand for it.
 */
#include <gtest/gtest.h>

#include "BotViews.h"
#include "app/autoplay/BotGeometry.h"
#include "app/autoplay/BotPlanner.h"

using namespace autoplay;
using namespace botviews;

TEST(BotPlanner, ChopsTheNearestTreeWhenNothingElseIsToDo) {
    BotView view = FirstIsland();
    // Measured from the origin, tree 1 is about 3.5 away and tree 2 about 5.3, so each change
    // below has to knock out the nearer one first.
    EXPECT_EQ(ChooseNextTarget(view, {}), TreeKey(1));
    view.resources[0].amount = 0;
    EXPECT_EQ(ChooseNextTarget(view, {}), TreeKey(2)) << "a felled tree waits to regrow";
    view.resources[1].isVisible = false;
    EXPECT_EQ(ChooseNextTarget(view, {}).kind, TargetKind::None) << "a hidden tree cannot be chopped";
}

TEST(BotPlanner, PriorityFollowsWhatAPlayerWouldDoFirst) {
    BotView view = FirstIsland();
    // The bridge asks for level 2 and 40 wood. With 45 wood both conditions hold, which is what
    // makes it payable.
    view.level = 2;
    view.wood = 45;
    EXPECT_EQ(ChooseNextTarget(view, {}), BuildingTargetKey(TargetKind::Pay, BuildingKind::Bridge, 1))
        << "an affordable building comes before chopping";

    // From the origin drop 7 is about 1.41 away and drop 8 exactly 1. Listing the farther one
    // first shows that distance decides and not the order in the list.
    view.drops = {{7, {1.0f, 0.0f, 1.0f}}, {8, {-1.0f, 0.0f, 0.0f}}};
    EXPECT_EQ(ChooseNextTarget(view, {}), (TargetKey{TargetKind::Drop, 0, 8}))
        << "the nearest drop comes first";

    view.drops.clear();
    // Building leaves isOpen alone, so this island counts as not yet open, and its price is zero
    // wood and zero coins. The bridge stays affordable, which forces a choice between the two.
    BotBuilding island2 = Building(BuildingKind::Island, 2, {11.5f, 0, 0}, {1, 0, 0}, 0, 0, 0);
    view.buildings.push_back(island2);
    EXPECT_EQ(ChooseNextTarget(view, {}), BuildingTargetKey(TargetKind::Pay, BuildingKind::Island, 2))
        << "a new island is free and comes before paying";
}

TEST(BotPlanner, FollowsTheTutorialsArrow) {
    BotView view = FirstIsland();
    // The arrow names the farther tree, so the expected key differs from the nearest-tree choice.
    view.arrows = {{false, static_cast<int>(ResourceKind::Tree), 2}};
    EXPECT_EQ(ChooseNextTarget(view, {}), TreeKey(2));
    // An arrow over a building the player cannot pay for yet sends it chopping.
    view.arrows = {{true, static_cast<int>(BuildingKind::Bridge), 1}};
    // The view still has the bridge closed at level 2 and 40 wood, so the arrow gives no payable
    // target and the nearest tree wins.
    EXPECT_EQ(ChooseNextTarget(view, {}), TreeKey(1));
}

TEST(BotPlanner, SkipsWhatItGaveUpOnUntilTheTimeIsOver) {
    BotView view = FirstIsland();
    BotMemory memory;
    // The view's clock starts at 100, so an avoidance until 130 is in force for the first choice
    // and has run out at 131.
    memory.Avoid(TreeKey(1), 130.0f);
    EXPECT_EQ(ChooseNextTarget(view, memory), TreeKey(2));
    view.time = 131.0f;
    EXPECT_EQ(ChooseNextTarget(view, memory), TreeKey(1));
}

// A sawmill's wood is worth the walk there and back: a far one waits until it holds more.
TEST(BotPlanner, ASawmillIsWorthAWalkAsLongAsItsStock) {
    BotView view = FirstIsland();
    BotBuilding sawmill = Building(BuildingKind::Sawmill, 1, {5, 0, 0}, {0, 0, 1}, 0, 0, 0);
    sawmill.isOpen = true;
    view.buildings.push_back(sawmill);
    const TargetKey collect = BuildingTargetKey(TargetKind::Sawmill, BuildingKind::Sawmill, 1);
    struct Case {
        float x;
        int stock;
        bool visited;
    };
    // The stock needed grows with the distance: 35 wood is enough at 5 away but not at 40, where
    // 110 is.
    for (const Case& c : {Case{5, 19, false}, Case{5, 35, true}, Case{40, 35, false}, Case{40, 110, true}}) {
        // The sawmill was pushed last, so back() is the sawmill and the key in collect still
        // matches it.
        view.buildings.back().position = {c.x, 0, 0};
        view.buildings.back().stock = c.stock;
        EXPECT_EQ(ChooseNextTarget(view, {}) == collect, c.visited) << c.stock << " wood " << c.x << " away";
    }
}

// Drop the player cannot get to lies behind something; what lies with it is out of reach as well.
TEST(BotPlanner, GivingUpOnADropLeavesTheDropAroundItToo) {
    BotView view = FirstIsland();
    // Drop 8 lies about 0.94 from drop 7, while drop 9 is about 5.7 away. Drop 9 is also the
    // farthest from the origin, so it can be chosen only because the other two are avoided.
    view.drops = {{7, {1.0f, 0.0f, 1.0f}}, {8, {1.8f, 0.0f, 1.5f}}, {9, {-3.0f, 0.0f, -3.0f}}};
    BotMemory memory;
    AvoidDropsAround(7, view, memory, 160.0f);
    EXPECT_TRUE(memory.IsAvoided({TargetKind::Drop, 0, 7}, 150.0f));
    EXPECT_TRUE(memory.IsAvoided({TargetKind::Drop, 0, 8}, 150.0f));
    EXPECT_FALSE(memory.IsAvoided({TargetKind::Drop, 0, 9}, 150.0f));
    EXPECT_EQ(ChooseNextTarget(view, memory), (TargetKey{TargetKind::Drop, 0, 9}));
}

TEST(BotPlanner, ForgetsAvoidancesLongRunOut) {
    BotMemory memory;
    for (int drop = 0; drop < 1000; ++drop) {
        // Drop n is avoided until 10n + 60, so the last entry runs to 10050. The loop passes
        // expiry times and no current time, and old entries must still disappear as later ones
        // arrive.
        memory.Avoid({TargetKind::Drop, 0, drop}, static_cast<float>(drop) * 10.0f + 60.0f);
    }
    EXPECT_LT(memory.avoided.size(), 20u);
    EXPECT_TRUE(memory.IsAvoided({TargetKind::Drop, 0, 999}, 9990.0f));
}

TEST(BotPlanner, WithNothingLeftToBuyItPicksUpTheDropAndRests) {
    BotView view = FirstIsland();
    // Index 2 is the bridge, the one closed building of the first island. Once it is open, wood
    // has no use left.
    view.buildings[2].isOpen = true;
    EXPECT_EQ(ChooseNextTarget(view, {}).kind, TargetKind::None) << "no tree is worth chopping";
    view.drops = {{7, {1.0f, 0.0f, 1.0f}}};
    EXPECT_EQ(ChooseNextTarget(view, {}), (TargetKey{TargetKind::Drop, 0, 7}));
    view.drops.clear();
    // A price above zero gives wood a use again, even though this view holds no upgrade shop.
    view.cheapestUpgradePrice = 100;
    EXPECT_EQ(ChooseNextTarget(view, {}), TreeKey(1)) << "an upgrade is still for sale";
}

TEST(BotPlanner, StaysWithATargetUntilItIsDone) {
    BotView view = FirstIsland();
    view.level = 2;
    view.wood = 10;
    const TargetKey bridge = BuildingTargetKey(TargetKind::Pay, BuildingKind::Bridge, 1);
    // 10 wood is less than the 40 due, so continuing a payment does not depend on being able to
    // finish it.
    EXPECT_TRUE(IsStillWanted(bridge, view, {})) << "paying goes on while there is wood";
    view.wood = 0;
    EXPECT_FALSE(IsStillWanted(bridge, view, {}));
    view.wood = 10;
    view.buildings[2].isOpen = true;
    EXPECT_FALSE(IsStillWanted(bridge, view, {})) << "open";

    EXPECT_TRUE(IsStillWanted(TreeKey(1), view, {}));
    view.resources[0].amount = 0;
    EXPECT_FALSE(IsStillWanted(TreeKey(1), view, {})) << "felled";
    // The view has no drops. A key that is no longer found in it counts as done.
    EXPECT_FALSE(IsStillWanted({TargetKind::Drop, 0, 3}, view, {})) << "picked up";
}

TEST(BotPlanner, GoalsStandInFrontOfBuildingsAndShortOfTrees) {
    const BotView view = FirstIsland();
    StandGoal goal;
    ASSERT_TRUE(
        GoalFor(BuildingTargetKey(TargetKind::Exchange, BuildingKind::ExchangeShop, 1), view, {}, goal));
    // The shop stands at (2.5, 4) facing +z. The spot is 2.5 back against that direction, 4 - 2.5
    // = 1.5, and the look points along it towards the shop.
    EXPECT_FLOAT_EQ(goal.spot.x, 2.5f);
    EXPECT_FLOAT_EQ(goal.spot.z, 1.5f);
    EXPECT_FLOAT_EQ(goal.look.z, 1.0f);

    // The walk starts due south of tree 1, which stands at z 2.5. The spot stops 1.3 short of it
    // on the same line, so x stays at -2.5.
    ASSERT_TRUE(GoalFor(TreeKey(1), view, {-2.5f, 0.0f, -2.5f}, goal));
    EXPECT_NEAR(goal.spot.x, -2.5f, 1e-5f);
    EXPECT_NEAR(goal.spot.z, 1.2f, 1e-5f) << "on the side the walk comes from";
    EXPECT_TRUE(ReachesResource(goal.spot, goal.look, view.resources[0].position, 1.0f));

    // No tree 9 is in the view, so callers must check the result before they use the goal.
    EXPECT_FALSE(GoalFor(TreeKey(9), view, {}, goal));
}

TEST(BotPlanner, OffersAreTakenTwiceAndDeclinedTheThirdTime) {
    // The index is the number of offers already answered. The decline comes at 2 and again at 5,
    // so the count runs in rounds of three.
    const bool expected[] = {true, true, false, true, true, false};
    for (int answered = 0; answered < 6; ++answered) {
        EXPECT_EQ(ShouldAcceptOffer(answered), expected[answered]) << answered;
    }
}
