/*
 * Checks the wood economy: trading wood for coins at a shop, and sawmills that build up stock, get
 * upgraded and are emptied by the player. Inputs are set as fields on a command or model before
 * Execute, and results are read from the player, the sawmill stocks and the buildings' dirty
 * flags. Accumulation follows the game clock, so AdvanceTo has to come before each accumulate
 * call. A sawmill has no stock entry until its first accumulation, and several tests depend on
 * telling that apart from an empty stock.
 */
#include <limits>
#include <vector>

#include "RulesFixture.h"
#include "gameplay/AccumulateSawmilResourcesCommand.h"
#include "gameplay/ExchangeWoodToCoinsCommand.h"
#include "gameplay/GameOperationsModel.h"
#include "gameplay/GetResourcesFromSawmillCommand.h"
#include "gameplay/UpgradeSawmillsCommand.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "models/GameSawmillsModel.h"
#include "persistence/WorldValueRules.h"
#include "services/CrossContext.h"
#include "services/CrossContextModel.h"
#include "services/SendCollectSawmillResourcesAnalyticsCommand.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"
#include "world/ResourceModel.h"

namespace {

class ExchangeAndSawmillsTest : public RulesFixture {
protected:
    BuildingModel& AddBuilding(BuildingKind kind, int id, bool isOpen = true) {
        BuildingModel& building =
            context->BuildingsModel->RegisterBuilding(kind, id, {}, {0.0f, 0.0f, -1.0f}, 0, false, {});
        building.IsOpen = isOpen;
        building.IsVisible = true;
        // Cleared after setup, so a flag found set later was raised by the command under test.
        building.IsDirty = false;
        return building;
    }

    // Returns -1 when the sawmill has no stock entry yet, which keeps that case apart from a stock
    // of 0.
    int Stock(int sawmillId) {
        ResourceModel* stock = context->SawmillsModel->GetSawmillResource(sawmillId);
        return stock ? stock->Amount.Value() : -1;
    }

    AccumulateSawmilResourcesCommand accumulate{*context};
};

TEST_F(ExchangeAndSawmillsTest, WoodIsExchangedInLotsAndTheRemainderAtThePlainRate) {
    struct Case {
        const char* name;
        int operationSize;
        int wood;
        bool isDoubled;
        int expectCoins;
        int expectWood;
    };
    // A lot is 10 wood for 5 coins. With 35 wood and six lots wanted, three lots give 15 coins and
    // leave 5 wood. A full operation at the doubled rate gives 6 * 5 * 2 = 60.
    const std::vector<Case> cases = {
        {"one lot", 1, 25, false, 5, 15},
        {"six lots wanted, three left", 6, 35, false, 15, 5},
        {"six lots at the doubled rate", 6, 60, true, 60, 0},
        {"the remainder is not doubled", 6, 35, true, 15, 5},
        {"not even one lot", 1, 9, false, 0, 9},
    };
    BuildingModel& shop = AddBuilding(BuildingKind::ExchangeShop, 1);
    ExchangeWoodToCoinsCommand& exchange = *context->ExchangeWoodToCoinsCommand;
    exchange.Building = &shop;
    AdvanceTo(100.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWood(c.wood);
        SetCoins(0);
        Player().TotalExchangedCoins = 0;
        context->OperationsModel->Amount = c.operationSize;
        // Doubling lasts while this time is later than now: at 100, a value of 100.25 doubles and
        // a value equal to the clock does not.
        context->OffersModel->DoubleExchangeRateActivationTime = c.isDoubled ? 100.25f : 100.0f;
        exchange.Execute();
        EXPECT_EQ(Coins(), c.expectCoins);
        EXPECT_EQ(Wood(), c.expectWood);
        EXPECT_EQ(Player().TotalExchangedCoins, c.expectCoins);
    }
}

// The widest rates a world may set, at the largest operation and the doubled rate: every product
// fits, and a backpack near its last coin stops there.
TEST_F(ExchangeAndSawmillsTest, TheWidestRatesAWorldMaySetStayInsideTheCounters) {
    constexpr int MaxRate = WorldValueRules::MaxExchangeRate;
    BuildingModel& shop = AddBuilding(BuildingKind::ExchangeShop, 1);
    ExchangeWoodToCoinsCommand& exchange = *context->ExchangeWoodToCoinsCommand;
    exchange.Building = &shop;
    AdvanceTo(100.0f);
    context->OffersModel->ExchangeWoodRate = MaxRate;
    context->OffersModel->ExchangeCoinRate = MaxRate;
    context->OffersModel->DoubleExchangeRateActivationTime = 200.0f;
    context->OperationsModel->Amount = context->OperationsModel->MaxAmount;
    const int lots = context->OperationsModel->MaxAmount;

    // Enough for every lot at the widest rate, plus 7 that must be left over. The purse has room
    // for only 10 more coins, so the payout has to stop at the int maximum.
    SetWood(lots * MaxRate + 7);
    SetCoins(std::numeric_limits<int>::max() - 10);
    Player().TotalExchangedCoins = 0;
    exchange.Execute();
    EXPECT_EQ(Wood(), 7);
    EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
    // The total counts the full payout, including the coins that did not fit in the purse.
    EXPECT_EQ(Player().TotalExchangedCoins, lots * 2 * MaxRate);

    // Fewer lots than the operation wants: the whole lots left, at the plain rate.
    SetWood(3 * MaxRate - 1);
    SetCoins(0);
    exchange.Execute();
    EXPECT_EQ(Wood(), MaxRate - 1);
    EXPECT_EQ(Coins(), 2 * MaxRate);
}

TEST_F(ExchangeAndSawmillsTest, EveryOpenSawmillProducesOnItsOwnPeriodAndAFullOneHoldsUpNobody) {
    BuildingModel& closed = AddBuilding(BuildingKind::Sawmill, 1, false);
    BuildingModel& first = AddBuilding(BuildingKind::Sawmill, 2);
    BuildingModel& second = AddBuilding(BuildingKind::Sawmill, 3);
    BuildingModel& hidden = AddBuilding(BuildingKind::Sawmill, 4);
    hidden.IsVisible = false;
    BuildingModel& late = AddBuilding(BuildingKind::Sawmill, 5, false);

    // Just short of the first accumulation, no stock entry exists even for the open, visible
    // sawmills.
    AdvanceTo(14.875f);
    accumulate.Execute();
    EXPECT_EQ(Stock(2), -1) << "a new scene's first accumulation comes at 15 s";

    AdvanceTo(15.0f);
    accumulate.Execute();
    EXPECT_EQ(Stock(1), -1) << "closed sawmills are passed over";
    EXPECT_EQ(Stock(4), -1) << "hidden sawmills are passed over";
    EXPECT_EQ(Stock(2), 1);
    EXPECT_EQ(Stock(3), 1) << "the second sawmill produces in the same frame";
    EXPECT_TRUE(first.IsDirty);
    EXPECT_TRUE(second.IsDirty);
    EXPECT_FALSE(closed.IsDirty);

    // A sawmill opened mid-period starts its own period then, and the others keep theirs.
    late.IsOpen = true;
    AdvanceTo(17.0f);
    // The newly opened sawmill produces on this first call and then every 5 seconds, at 22, while
    // the older ones stay on 20, 25 and 30.
    accumulate.Execute();
    EXPECT_EQ(Stock(5), 1);
    AdvanceTo(20.0f);
    accumulate.Execute();
    EXPECT_EQ(Stock(2), 2);
    EXPECT_EQ(Stock(3), 2);
    EXPECT_EQ(Stock(5), 1);
    AdvanceTo(22.0f);
    accumulate.Execute();
    EXPECT_EQ(Stock(5), 2);

    // Full, the first sawmill takes nothing while the others go on.
    context->SawmillsModel->GetSawmillResource(2)->Amount = 100;
    first.IsDirty = false;
    AdvanceTo(25.0f);
    accumulate.Execute();
    EXPECT_EQ(Stock(2), 100);
    EXPECT_EQ(Stock(3), 3);
    EXPECT_FALSE(first.IsDirty);

    // A capacity upgrade lets accumulation resume at the next period.
    UpgradeSawmillsCommand& upgrade = *context->UpgradeSawmillsCommand;
    upgrade.Capacity = 300;
    upgrade.Execute();
    EXPECT_EQ(context->SawmillsModel->GetSawmillResource(2)->TotalAmount.Value(), 300);
    AdvanceTo(30.0f);
    accumulate.Execute();
    // The full sawmill gains only 1: the period it missed at 25 is not made up for.
    EXPECT_EQ(Stock(2), 101);
    EXPECT_EQ(Stock(3), 4);
}

TEST_F(ExchangeAndSawmillsTest, UpgradesReachStockedSawmillsAndNewOnes) {
    BuildingModel& stocked = AddBuilding(BuildingKind::Sawmill, 1);
    BuildingModel& fresh = AddBuilding(BuildingKind::Sawmill, 2, false);
    AdvanceTo(15.0f);
    // Gives only the open sawmill a stock entry, so the upgrade below meets one sawmill with stock
    // and one without.
    accumulate.Execute();
    stocked.IsDirty = false;

    UpgradeSawmillsCommand& upgrade = *context->UpgradeSawmillsCommand;
    upgrade.Rate = 3;
    upgrade.Execute();
    EXPECT_EQ(context->SawmillsModel->AccumulateRate, 3);
    EXPECT_EQ(context->SawmillsModel->AccumulateMax, 100) << "no capacity given, none changed";
    // A new rate alone changes no stock entry, so the building is not marked dirty.
    EXPECT_FALSE(stocked.IsDirty);

    upgrade.Rate = 0;
    upgrade.Capacity = 300;
    upgrade.Execute();
    EXPECT_EQ(context->SawmillsModel->AccumulateRate, 3) << "a rate of 0 keeps the rate";
    EXPECT_EQ(context->SawmillsModel->AccumulateMax, 300);
    EXPECT_EQ(context->SawmillsModel->GetSawmillResource(1)->TotalAmount.Value(), 300);
    EXPECT_TRUE(stocked.IsDirty);
    EXPECT_FALSE(fresh.IsDirty) << "a sawmill without stock is passed over";

    fresh.IsOpen = true;
    stocked.IsOpen = false;
    AdvanceTo(20.0f);
    accumulate.Execute();
    // The stock entry made on first accumulation takes its limit from the upgraded model, and its
    // first yield is the upgraded rate of 3.
    EXPECT_EQ(context->SawmillsModel->GetSawmillResource(2)->TotalAmount.Value(), 300);
    EXPECT_EQ(Stock(2), 3);
}

TEST_F(ExchangeAndSawmillsTest, CollectingASawmillTakesItsWholeStockAndReportsIt) {
    // Comes before AdvanceTo because loading takes a few short frames of game time, and the
    // interstitial is expected at exactly 15.
    LoadAds();
    BuildingModel& sawmill = AddBuilding(BuildingKind::Sawmill, 4);
    BuildingModel& empty = AddBuilding(BuildingKind::Sawmill, 5);
    GetResourcesFromSawmillCommand& collect = *context->GetResourcesFromSawmillCommand;

    collect.Building = &sawmill;
    collect.Execute();
    EXPECT_EQ(Wood(), 0) << "no stock before the first accumulation";

    AdvanceTo(15.0f);
    // Creates the stock entries, which are then overwritten with 37 and 0. It also marks the
    // buildings dirty, hence the reset before collecting.
    accumulate.Execute();
    context->SawmillsModel->GetSawmillResource(4)->Amount = 37;
    context->SawmillsModel->GetSawmillResource(5)->Amount = 0;
    sawmill.IsDirty = false;
    collect.Execute();
    EXPECT_EQ(Wood(), 37);
    EXPECT_EQ(Stock(4), 0);
    EXPECT_TRUE(sawmill.IsDirty);
    EXPECT_EQ(EventCount("CollectSawmillResources"), 1);
    EXPECT_EQ(context->SharedContext().SendCollectSawmillResourcesAnalyticsCommand->Amount, 37);
    EXPECT_EQ(context->SharedContext().CrossContextModel->LastInterstitialShownTime, 15.0f);

    // Covers both ways to be empty: a sawmill just collected and one whose stock entry holds 0.
    collect.Execute();
    collect.Building = &empty;
    collect.Execute();
    EXPECT_EQ(Wood(), 37);
    EXPECT_EQ(EventCount("CollectSawmillResources"), 1) << "an empty sawmill reports nothing";
}

} // namespace
