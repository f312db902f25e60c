/*
 * Checks how the bot saves and spends: which purchase it aims for, when it trades wood for coins,
 * and when it visits the upgrade shop. NextPurchase prices goals in wood, with coins converted at
 * the exchange rate, and the exchange decision follows from what that goal still lacks. The tests
 * start from the first island, with or without an upgrade shop, and several also ask
 * ChooseNextTarget so that planner and spending rules agree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BotViews.h"
#include "app/autoplay/BotSpending.h"

using namespace autoplay;
using namespace botviews;

namespace {

// The first island with the upgrade shop open and an upgrade for 50 coins on sale.
BotView WithUpgradeShop() {
    BotView view = FirstIsland();
    // The shop is pushed last, after the island, the exchange shop and the bridge, so the tests
    // can still reach those by index.
    BotBuilding shop = Building(BuildingKind::UpgradeShop, 1, {34, 0, 3.5f}, {0, 0, 1}, 3, 0, 0);
    shop.isOpen = true;
    view.buildings.push_back(shop);
    view.cheapestUpgradePrice = 50;
    return view;
}

} // namespace

TEST(BotSpending, SavesForTheCheapestThingItMayBuyCountingCoinsAtTheExchangeRate) {
    BotView view = WithUpgradeShop();
    // The bridge: 40 wood at level 2. A well: 20 wood and 15 coins, 50 wood worth, at level 1.
    view.buildings.push_back(Building(BuildingKind::Well, 1, {14, 0, -3.5f}, {0, 0, -1}, 1, 20, 15));
    view.level = 2;
    // A coin counts as two wood here: the well is 20 + 15 x 2 = 50. The upgrade for 50 coins
    // counts as 100 and comes last.
    SpendingGoal goal = NextPurchase(view);
    ASSERT_NE(goal.building, nullptr);
    EXPECT_EQ(goal.building->kind, BuildingKind::Bridge) << "40 wood is worth less than the well's 50";

    // The bridge is still the cheaper one, but its level requirement now takes it out of the
    // choice.
    view.level = 1;
    goal = NextPurchase(view);
    ASSERT_NE(goal.building, nullptr);
    EXPECT_EQ(goal.building->kind, BuildingKind::Well) << "the bridge needs level 2";

    view.cheapestUpgradePrice = 20;
    goal = NextPurchase(view);
    EXPECT_TRUE(goal.isUpgrade) << "an upgrade for 20 coins, 40 wood worth, comes first";
    EXPECT_EQ(goal.coins, 20);
    EXPECT_EQ(goal.wood, 0);

    // Nothing at the player's level and no upgrade: save for what the next level allows.
    view.cheapestUpgradePrice = 0;
    // back() is the well. With it at level 3 and the bridge at level 2, both are above the
    // player's level 1, and the bridge is the nearer goal.
    view.buildings.back().levelRequirement = 3;
    goal = NextPurchase(view);
    ASSERT_NE(goal.building, nullptr);
    EXPECT_EQ(goal.building->kind, BuildingKind::Bridge);
}

TEST(BotSpending, AnAmountDueTooLargeToCountInWoodIsStillTheDearest) {
    // A damaged save can leave any amount due; counted in wood as ints, these coins would wrap
    // around and make the well look the cheapest.
    BotView view = FirstIsland();
    // Level 2 admits both the bridge and the well, so the price alone has to decide.
    view.level = 2;
    // Ten wood per coin turns 1,200,000,000 coins into 12,000,000,000 wood, far above the int
    // limit of 2,147,483,647.
    view.exchangeWoodRate = 10;
    view.exchangeCoinRate = 1;
    // A negative balance stretches the gap further: 1.2 billion due with -2 billion held leaves
    // 3.2 billion missing, which no int holds either.
    view.coins = -2000000000;
    view.buildings.push_back(Building(BuildingKind::Well, 1, {14, 0, -3.5f}, {0, 0, -1}, 1, 60, 1200000000));
    const SpendingGoal goal = NextPurchase(view);
    ASSERT_NE(goal.building, nullptr);
    EXPECT_EQ(goal.building->kind, BuildingKind::Bridge);
    EXPECT_FALSE(WantsExchange(view)) << "no amount of wood covers what the well lacks";
}

TEST(BotSpending, ExchangesInOneTripOnceTheSpareWoodCoversTheMissingCoins) {
    struct Case {
        const char* name;
        int wood;
        int coins;
        bool wants;
        bool keepsOn;
    };
    // The goal: the bridge for 120 wood and 40 coins; 40 coins take 80 wood.
    const std::vector<Case> cases = {
        {"wood for the bridge alone", 125, 0, false, false},
        {"spare wood short of the coins", 190, 0, false, true},
        {"spare wood covers the coins", 200, 0, true, true},
        {"half the coins there", 160, 20, true, true},
        {"less than a lot spare", 125, 35, false, false},
        {"coins enough", 300, 40, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotView view = FirstIsland();
        view.buildings[2].woodDue = 120;
        view.buildings[2].coinsDue = 40;
        // Level 2 makes the bridge a permitted purchase, so its changed price is the goal in each
        // case.
        view.level = 2;
        view.wood = c.wood;
        view.coins = c.coins;
        // Spare wood is what exceeds the bridge's 120. With 190 wood the spare 70 gives 35 of the
        // 40 coins: too little to start a trip, enough to go on with one. With 160 wood and 20
        // coins, the spare 40 covers the 20 missing.
        EXPECT_EQ(WantsExchange(view), c.wants);
        EXPECT_EQ(KeepsExchanging(view), c.keepsOn);
        // The planner must head for the exchange shop in just the cases where WantsExchange says
        // so.
        EXPECT_EQ(ChooseNextTarget(view, {}) ==
                      BuildingTargetKey(TargetKind::Exchange, BuildingKind::ExchangeShop, 1),
                  c.wants);
    }
}

TEST(BotSpending, TradesAllWoodForAnUpgradeAndNothingWithoutAShop) {
    BotView view = WithUpgradeShop();
    view.wood = 100;
    EXPECT_TRUE(WantsExchange(view)) << "an upgrade keeps no wood: 100 wood give the 50 coins";
    // 90 wood would give 45 coins, 5 short of the upgrade.
    view.wood = 90;
    EXPECT_FALSE(WantsExchange(view));
    view.wood = 100;
    // Index 1 is the exchange shop. The wood is back at 100, so the closed shop is the one reason
    // left to refuse.
    view.buildings[1].isOpen = false;
    EXPECT_FALSE(WantsExchange(view)) << "no open exchange shop";
    EXPECT_FALSE(KeepsExchanging(view));
}

TEST(BotSpending, VisitsTheUpgradeShopWithCoinsToSpendAndNotTooOften) {
    BotView view = WithUpgradeShop();
    view.coins = 49;
    BotMemory memory;
    // The view's clock is 100, so this puts the last visit at 40. The rule looks at the time since
    // then: 60 seconds is long enough with the coins in hand, 10 is not.
    memory.lastUpgradeShopVisit = view.time - 60.0f;
    EXPECT_FALSE(WantsUpgrade(view, memory)) << "short of coins";
    view.coins = 50;
    EXPECT_TRUE(WantsUpgrade(view, memory));
    EXPECT_EQ(ChooseNextTarget(view, memory),
              BuildingTargetKey(TargetKind::UpgradeShop, BuildingKind::UpgradeShop, 1));
    memory.lastUpgradeShopVisit = view.time - 10.0f;
    EXPECT_FALSE(WantsUpgrade(view, memory)) << "just been there";
    view.coins = 0;
    memory.lastUpgradeShopVisit = view.time - 60.0f;
    EXPECT_FALSE(WantsUpgrade(view, memory)) << "no coins and looked a minute ago";
    // Without coins the wait is longer: 60 seconds was too soon, 130 is enough. The visit time
    // becomes -30, which does no harm since the difference counts.
    memory.lastUpgradeShopVisit = view.time - 130.0f;
    EXPECT_TRUE(WantsUpgrade(view, memory)) << "a look for a free upgrade";
    // A price of 0 means nothing is on sale. The visit is put far in the past so that waiting
    // cannot be the reason for the refusal.
    view.cheapestUpgradePrice = 0;
    memory.lastUpgradeShopVisit = -1000.0f;
    EXPECT_FALSE(WantsUpgrade(view, memory)) << "nothing left to buy";
}
