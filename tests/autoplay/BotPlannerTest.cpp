#include <gtest/gtest.h>

#include "app/autoplay/BotGeometry.h"
#include "app/autoplay/BotPlanner.h"

using namespace autoplay;

namespace {

BotBuilding Building(BuildingKind kind, int id, Vec3 position, Vec3 forward, int level, int wood, int coins) {
    BotBuilding b;
    b.kind = kind;
    b.id = id;
    b.position = position;
    b.forward = forward;
    b.isVisible = true;
    b.levelRequirement = level;
    b.woodDue = wood;
    b.coinsDue = coins;
    return b;
}

BotResource Tree(int id, Vec3 position, int amount) {
    return {ResourceKind::Tree, id, position, amount, true};
}

// The first island: an open exchange shop, a closed bridge for level 2 and 40 wood, two trees.
BotView FirstIsland() {
    BotView view;
    view.time = 100.0f;
    BotBuilding island = Building(BuildingKind::Island, 1, {}, {1, 0, 0}, 0, 0, 0);
    island.isOpen = true;
    BotBuilding shop = Building(BuildingKind::ExchangeShop, 1, {2.5f, 0, 4}, {0, 0, 1}, 0, 0, 0);
    shop.isOpen = true;
    view.buildings = {island, shop, Building(BuildingKind::Bridge, 1, {8, 0, 0}, {1, 0, 0}, 2, 40, 0)};
    view.resources = {Tree(1, {-2.5f, 0, 2.5f}, 3), Tree(2, {-4, 0, 3.5f}, 5)};
    return view;
}

TargetKey Key(TargetKind kind, BuildingKind building, int id) {
    return {kind, static_cast<int>(building), id};
}
TargetKey TreeKey(int id) {
    return {TargetKind::Resource, static_cast<int>(ResourceKind::Tree), id};
}

} // namespace

TEST(BotPlanner, ChopsTheNearestTreeWhenNothingElseIsToDo) {
    BotView view = FirstIsland();
    EXPECT_EQ(ChooseNextTarget(view, {}), TreeKey(1));
    view.resources[0].amount = 0;
    EXPECT_EQ(ChooseNextTarget(view, {}), TreeKey(2)) << "a felled tree waits to regrow";
    view.resources[1].isVisible = false;
    EXPECT_EQ(ChooseNextTarget(view, {}).kind, TargetKind::None) << "a hidden tree cannot be chopped";
}

TEST(BotPlanner, PriorityFollowsWhatAPlayerWouldDoFirst) {
    BotView view = FirstIsland();
    view.level = 2;
    view.wood = 45;
    EXPECT_EQ(ChooseNextTarget(view, {}), Key(TargetKind::Pay, BuildingKind::Bridge, 1))
        << "an affordable building comes before chopping";

    view.drops = {{7, {1.0f, 0.0f, 1.0f}}, {8, {-1.0f, 0.0f, 0.0f}}};
    EXPECT_EQ(ChooseNextTarget(view, {}), (TargetKey{TargetKind::Drop, 0, 8}))
        << "the nearest drop comes first";

    view.drops.clear();
    BotBuilding island2 = Building(BuildingKind::Island, 2, {11.5f, 0, 0}, {1, 0, 0}, 0, 0, 0);
    view.buildings.push_back(island2);
    EXPECT_EQ(ChooseNextTarget(view, {}), Key(TargetKind::Pay, BuildingKind::Island, 2))
        << "a new island is free and comes before paying";
}

TEST(BotPlanner, FollowsTheTutorialsArrow) {
    BotView view = FirstIsland();
    view.arrows = {{false, static_cast<int>(ResourceKind::Tree), 2}};
    EXPECT_EQ(ChooseNextTarget(view, {}), TreeKey(2));
    // An arrow over a building the player cannot pay for yet sends it chopping.
    view.arrows = {{true, static_cast<int>(BuildingKind::Bridge), 1}};
    EXPECT_EQ(ChooseNextTarget(view, {}), TreeKey(1));
}

TEST(BotPlanner, SkipsWhatItGaveUpOnUntilTheTimeIsOver) {
    BotView view = FirstIsland();
    BotMemory memory;
    memory.Avoid(TreeKey(1), 130.0f);
    EXPECT_EQ(ChooseNextTarget(view, memory), TreeKey(2));
    view.time = 131.0f;
    EXPECT_EQ(ChooseNextTarget(view, memory), TreeKey(1));
}

TEST(BotPlanner, ForgetsAvoidancesLongRunOut) {
    BotMemory memory;
    for (int drop = 0; drop < 1000; ++drop) {
        memory.Avoid({TargetKind::Drop, 0, drop}, static_cast<float>(drop) * 10.0f + 60.0f);
    }
    EXPECT_LT(memory.avoided.size(), 20u);
    EXPECT_TRUE(memory.IsAvoided({TargetKind::Drop, 0, 999}, 9990.0f));
}

TEST(BotPlanner, ExchangesWoodBeyondTheGoalsNeedForTheCoinsItLacks) {
    BotView view = FirstIsland();
    // The goal: a bridge for 120 wood and 40 coins.
    view.buildings[2].woodDue = 120;
    view.buildings[2].coinsDue = 40;
    view.wood = 125;
    EXPECT_FALSE(WantsExchange(view)) << "only 5 wood beyond the goal's need";
    view.wood = 130;
    EXPECT_TRUE(WantsExchange(view));
    EXPECT_EQ(ChooseNextTarget(view, {}), Key(TargetKind::Exchange, BuildingKind::ExchangeShop, 1));
    view.coins = 40;
    EXPECT_FALSE(WantsExchange(view)) << "enough coins";
    view.coins = 0;
    view.buildings[1].isOpen = false;
    EXPECT_FALSE(WantsExchange(view)) << "no open exchange shop";
}

TEST(BotPlanner, VisitsTheUpgradeShopWithCoinsToSpendAndNotTooOften) {
    BotView view = FirstIsland();
    BotBuilding shop = Building(BuildingKind::UpgradeShop, 1, {34, 0, 3.5f}, {0, 0, 1}, 3, 0, 0);
    shop.isOpen = true;
    view.buildings.push_back(shop);
    view.cheapestUpgradePrice = 50;
    view.coins = 49;
    BotMemory memory;
    memory.lastUpgradeShopVisit = view.time - 60.0f;
    EXPECT_FALSE(WantsUpgrade(view, memory)) << "short of coins";
    view.coins = 50;
    EXPECT_TRUE(WantsUpgrade(view, memory));
    EXPECT_EQ(ChooseNextTarget(view, memory), Key(TargetKind::UpgradeShop, BuildingKind::UpgradeShop, 1));
    memory.lastUpgradeShopVisit = view.time - 10.0f;
    EXPECT_FALSE(WantsUpgrade(view, memory)) << "just been there";
    view.coins = 0;
    memory.lastUpgradeShopVisit = view.time - 60.0f;
    EXPECT_FALSE(WantsUpgrade(view, memory)) << "no coins and looked a minute ago";
    memory.lastUpgradeShopVisit = view.time - 130.0f;
    EXPECT_TRUE(WantsUpgrade(view, memory)) << "a look for a free upgrade";
    view.cheapestUpgradePrice = 0;
    memory.lastUpgradeShopVisit = -1000.0f;
    EXPECT_FALSE(WantsUpgrade(view, memory)) << "nothing left to buy";
}

TEST(BotPlanner, SavesUpForTheBuildingItMayPayForAtItsLevel) {
    BotView view = FirstIsland();
    view.buildings.push_back(Building(BuildingKind::Well, 1, {14, 0, -3.5f}, {0, 0, -1}, 1, 60, 20));
    view.level = 1;
    const BotBuilding* goal = SavingGoal(view);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->kind, BuildingKind::Well) << "the bridge needs level 2";
    view.level = 2;
    goal = SavingGoal(view);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->kind, BuildingKind::Bridge) << "the cheaper one once both are allowed";
}

TEST(BotPlanner, StaysWithATargetUntilItIsDone) {
    BotView view = FirstIsland();
    view.level = 2;
    view.wood = 10;
    const TargetKey bridge = Key(TargetKind::Pay, BuildingKind::Bridge, 1);
    EXPECT_TRUE(IsStillWanted(bridge, view, {})) << "paying goes on while there is wood";
    view.wood = 0;
    EXPECT_FALSE(IsStillWanted(bridge, view, {}));
    view.wood = 10;
    view.buildings[2].isOpen = true;
    EXPECT_FALSE(IsStillWanted(bridge, view, {})) << "open";

    EXPECT_TRUE(IsStillWanted(TreeKey(1), view, {}));
    view.resources[0].amount = 0;
    EXPECT_FALSE(IsStillWanted(TreeKey(1), view, {})) << "felled";
    EXPECT_FALSE(IsStillWanted({TargetKind::Drop, 0, 3}, view, {})) << "picked up";
}

TEST(BotPlanner, GoalsStandInFrontOfBuildingsAndShortOfTrees) {
    const BotView view = FirstIsland();
    StandGoal goal;
    ASSERT_TRUE(GoalFor(Key(TargetKind::Exchange, BuildingKind::ExchangeShop, 1), view, {}, goal));
    EXPECT_FLOAT_EQ(goal.spot.x, 2.5f);
    EXPECT_FLOAT_EQ(goal.spot.z, 1.5f);
    EXPECT_FLOAT_EQ(goal.look.z, 1.0f);

    ASSERT_TRUE(GoalFor(TreeKey(1), view, {-2.5f, 0.0f, -2.5f}, goal));
    EXPECT_NEAR(goal.spot.x, -2.5f, 1e-5f);
    EXPECT_NEAR(goal.spot.z, 1.2f, 1e-5f) << "on the side the walk comes from";
    EXPECT_TRUE(ReachesResource(goal.spot, goal.look, view.resources[0].position, 1.0f));

    EXPECT_FALSE(GoalFor(TreeKey(9), view, {}, goal));
}

TEST(BotPlanner, OffersAreTakenTwiceAndDeclinedTheThirdTime) {
    const bool expected[] = {true, true, false, true, true, false};
    for (int answered = 0; answered < 6; ++answered) {
        EXPECT_EQ(ShouldAcceptOffer(answered), expected[answered]) << answered;
    }
}
