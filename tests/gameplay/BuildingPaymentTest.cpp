/*
 * Checks how a player who stands before a closed building pays for it in installments, and what
 * opening it sets off. BuildStructuresCommand is run by hand at chosen times. It finds the
 * building, asks the pace in GameOperationsModel whether an operation is due and how large it is,
 * then moves wood and coins from the player to the building's costs. When the costs are met the
 * building opens. The last case runs OpenBuildingCommand directly, without any payment. Time
 * matters throughout, because the pace carries over from one operation to the next.
 */
#include <memory>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "gameplay/BuildStructuresCommand.h"
#include "gameplay/GameOperationsModel.h"
#include "gameplay/OpenBuildingCommand.h"
#include "models/GamePlayerModel.h"
#include "services/CrossContext.h"
#include "services/CrossContextModel.h"
#include "services/SendOpenBuildingAnalyticsCommand.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceModel.h"

namespace {

// A price of zero leaves that cost out altogether, so with no wood the coins are at index 0. Each
// cost starts with 0 paid and holds its price as the total.
std::vector<std::unique_ptr<ResourceModel>> Costs(int wood, int coins = 0) {
    std::vector<std::unique_ptr<ResourceModel>> costs;
    if (wood > 0) {
        costs.push_back(std::make_unique<ResourceModel>(ResourceKind::Wood, 0, Vec3{}, Vec3{}, 0, wood));
    }
    if (coins > 0) {
        costs.push_back(std::make_unique<ResourceModel>(ResourceKind::Coins, 0, Vec3{}, Vec3{}, 0, coins));
    }
    return costs;
}

class BuildingPaymentTest : public RulesFixture {
protected:
    // The avatar stands at the origin and looks along positive z, so a building with positive z is
    // ahead of it.
    BuildingPaymentTest() { StandAtOriginFacingForward(); }

    BuildingModel& AddBuilding(BuildingKind kind, int id, Vec3 position,
                               std::vector<std::unique_ptr<ResourceModel>> costs, int levelRequirement = 0) {
        BuildingModel& building = context->BuildingsModel->RegisterBuilding(
            kind, id, position, {0.0f, 0.0f, -1.0f}, levelRequirement, false, std::move(costs));
        building.IsVisible = true;
        return building;
    }

    // Mid-run at `time`: the pace allows an operation now and its size is 6.
    void PaceAllowsSixAt(float time) {
        AdvanceTo(time);
        GameOperationsModel& pace = *context->OperationsModel;
        pace.Amount = 6;
        pace.Timeout = 0.1f;
        // The 0.125 s since the last operation is past the 0.1 s timeout, so one is due, yet too
        // short to count as a pause, which would put the size back to 1.
        pace.LastTimeoutReduceTime = time - 0.125f;
        pace.LastAmountIncreaseTime = time - 5.0f;
    }

    // A cost's Amount is what has been paid so far and counts up towards the price.
    static int Paid(const BuildingModel& building, std::size_t cost = 0) {
        return building.Costs[cost]->Amount.Value();
    }

    BuildStructuresCommand build{*context};
};

TEST_F(BuildingPaymentTest, OnlyAClosedBuildingInReachAheadAndAtThePlayersLevelIsPaid) {
    struct Case {
        const char* name;
        Vec3 position;
        int levelRequirement;
        bool isOpen;
        bool expectPaid;
    };
    // The reach includes 3.0 itself. The player is at level 1, so a requirement of 1 passes and 2
    // does not. The building beside the avatar is near enough but not ahead.
    const std::vector<Case> cases = {
        {"3.0 straight ahead", {0.0f, 0.0f, 3.0f}, 0, false, true},
        {"3.01 straight ahead", {0.0f, 0.0f, 3.01f}, 0, false, false},
        {"at the level requirement", {0.0f, 0.0f, 2.0f}, 1, false, true},
        {"one level short", {0.0f, 0.0f, 2.0f}, 2, false, false},
        {"beside the avatar", {2.0f, 0.0f, 0.0f}, 0, false, false},
        {"already open", {0.0f, 0.0f, 2.0f}, 0, true, false},
    };
    float time = 10.0f;
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWood(10);
        SetCoins(10);
        BuildingModel& building =
            AddBuilding(BuildingKind::Bridge, ++id, c.position, Costs(5, 5), c.levelRequirement);
        building.IsOpen = c.isOpen;
        // Cleared so that the check below sees only a mark left by the payment.
        building.IsDirty = false;
        // A second apart, so the pace has reset and each case pays one installment of 1.
        AdvanceTo(time += 1.0f);
        build.Execute();
        // One operation pays an installment on each cost, so wood and coins both go from 10 to 9.
        EXPECT_EQ(Paid(building, 0), c.expectPaid ? 1 : 0);
        EXPECT_EQ(Paid(building, 1), c.expectPaid ? 1 : 0);
        EXPECT_EQ(Wood(), c.expectPaid ? 9 : 10);
        EXPECT_EQ(Coins(), c.expectPaid ? 9 : 10);
        EXPECT_EQ(building.IsDirty, c.expectPaid);
        // Out of the way of the next case.
        building.Position = {100.0f, 0.0f, 100.0f};
    }
}

TEST_F(BuildingPaymentTest, InstallmentsComeFasterAndGrowWhileTheAvatarStays) {
    BuildingModel& building = AddBuilding(BuildingKind::Island, 1, {0.0f, 0.0f, 2.0f}, Costs(1000));
    SetWood(1000);
    AdvanceTo(50.0f);
    build.Execute();
    EXPECT_EQ(Paid(building), 1) << "the first installment after a pause is 1";
    // The size grows after the payment, so this operation still paid 1 and the next will pay 6.
    EXPECT_EQ(context->OperationsModel->Amount, 6) << "50 s after the last growth, the size grows at once";

    // The gaps after the first two operations are 0.275 s and 0.25 s; each operation now pays 6.
    struct Step {
        float time;
        int expectPaid;
    };
    // From 50.0 the next operation is due at 50.275: nothing happens at 50.25, and 50.28125 pays
    // 6, making 7. The gap is then 0.25 s, so 50.5 is too early and 50.53125 makes 13.
    for (Step step : {Step{50.25f, 1}, Step{50.28125f, 7}, Step{50.5f, 7}, Step{50.53125f, 13}}) {
        SCOPED_TRACE(step.time);
        AdvanceTo(step.time);
        build.Execute();
        EXPECT_EQ(Paid(building), step.expectPaid);
    }
    EXPECT_EQ(Wood(), 1000 - 13);
}

TEST_F(BuildingPaymentTest, AnOperationCountsEvenWhenThePlayerCannotPay) {
    BuildingModel& building = AddBuilding(BuildingKind::Island, 1, {0.0f, 0.0f, 2.0f}, Costs(10));
    building.IsDirty = false;
    // The player has been given no wood, so the operation is due but has nothing to take.
    AdvanceTo(20.0f);
    build.Execute();
    EXPECT_EQ(Paid(building), 0);
    EXPECT_FALSE(building.IsDirty) << "nothing paid, nothing to show";
    EXPECT_EQ(context->OperationsModel->LastTimeoutReduceTime, 20.0f);
    EXPECT_FLOAT_EQ(context->OperationsModel->Timeout, 0.275f) << "the pace speeds up all the same";
}

TEST_F(BuildingPaymentTest, AnInstallmentIsCutToWhatIsOwedAndToWhatThePlayerHolds) {
    struct Case {
        const char* name;
        int price;
        int paid;
        int held;
        int expectPaid;
        int expectHeld;
    };
    // What is paid is the least of the installment of 6, the rest owed and the amount held. With 8
    // of 10 paid and 20 held, 2 are taken and 18 stay; with 4 held, all 4 go and 100 becomes 104.
    const std::vector<Case> cases = {
        {"a whole installment", 400, 100, 50, 106, 44},
        {"the last unit, held alone", 400, 399, 1, 400, 0},
        {"the last units, more held", 10, 8, 20, 10, 18},
        {"less held than the installment", 400, 100, 4, 104, 0},
        {"nothing held", 400, 100, 0, 100, 0},
    };
    float time = 30.0f;
    int id = 0;
    for (const bool isCoins : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (isCoins ? " (coins)" : " (wood)"));
            BuildingModel& building = AddBuilding(BuildingKind::Bridge, ++id, {0.0f, 0.0f, 2.0f},
                                                  isCoins ? Costs(0, c.price) : Costs(c.price));
            building.Costs[0]->Amount = c.paid;
            isCoins ? SetCoins(c.held) : SetWood(c.held);
            // Set anew for each case, since the operation before it changed the pace.
            PaceAllowsSixAt(time += 1.0f);
            build.Execute();
            EXPECT_EQ(Paid(building), c.expectPaid);
            EXPECT_EQ(isCoins ? Coins() : Wood(), c.expectHeld);
            // There is a single cost here, so the building opens exactly when that one is paid in
            // full.
            EXPECT_EQ(building.IsOpen, c.expectPaid == c.price);
            building.Position = {100.0f, 0.0f, 100.0f};
        }
    }
}

TEST_F(BuildingPaymentTest, PayingTheLastUnitOpensTheBuildingWithItsReward) {
    LoadAds();
    BuildingModel& building = AddBuilding(BuildingKind::Sawmill, 1, {0.0f, 0.0f, 2.0f}, Costs(400));
    // One unit short of the price, so the single wood held completes it although the installment
    // is 6.
    building.Costs[0]->Amount = 399;
    SetWood(1);
    PaceAllowsSixAt(30.0f);
    build.Execute();
    EXPECT_TRUE(building.IsOpen);
    EXPECT_EQ(Player().Experience.Value(), 4);
    EXPECT_EQ(EventCount("OpenBuilding"), 1);
    // The command keeps the values it was last run with, so what was reported can be read back
    // from it.
    EXPECT_EQ(context->SharedContext().SendOpenBuildingAnalyticsCommand->Kind, BuildingKind::Sawmill);
    EXPECT_EQ(context->SharedContext().CrossContextModel->LastInterstitialShownTime, 30.0f)
        << "the first interstitial of a launch may come at once";
}

TEST_F(BuildingPaymentTest, ACostThePlayerCannotMeetStaysOpenAndKeepsTheBuildingClosed) {
    // The wood is paid off by the first installment while no coins are held, so one cost is met
    // and the other is not.
    BuildingModel& building = AddBuilding(BuildingKind::Island, 1, {0.0f, 0.0f, 2.0f}, Costs(1, 5));
    SetWood(10);
    AdvanceTo(5.0f);
    build.Execute();
    EXPECT_EQ(Paid(building, 0), 1);
    EXPECT_EQ(Paid(building, 1), 0);
    EXPECT_FALSE(building.IsOpen);
    AdvanceTo(6.0f);
    build.Execute();
    EXPECT_EQ(Paid(building, 0), 1) << "a paid cost takes no more";
    EXPECT_EQ(Wood(), 9);
    EXPECT_FALSE(building.IsOpen);
}

TEST_F(BuildingPaymentTest, APriceInSomethingThePlayerCannotHoldIsNeverPaidAndDoesNotStopTheGame) {
    std::vector<std::unique_ptr<ResourceModel>> costs = Costs(2);
    // The player has no store for trees, so this cost stays at 0 while the wood beside it is still
    // paid.
    costs.push_back(std::make_unique<ResourceModel>(ResourceKind::Tree, 0, Vec3{}, Vec3{}, 0, 3));
    BuildingModel& building = AddBuilding(BuildingKind::Well, 1, {0.0f, 0.0f, 2.0f}, std::move(costs));
    SetWood(10);
    AdvanceTo(5.0f);
    EXPECT_NO_THROW(build.Execute());
    EXPECT_EQ(Paid(building, 0), 1);
    EXPECT_EQ(Paid(building, 1), 0);
    EXPECT_FALSE(building.IsOpen);
}

TEST_F(BuildingPaymentTest, OpeningRevealsWhatTheBuildingUnlocks) {
    BuildingModel& island = AddBuilding(BuildingKind::Island, 1, {50.0f, 0.0f, 50.0f}, Costs(10));
    BuildingModel& bridge = AddBuilding(BuildingKind::Bridge, 1, {60.0f, 0.0f, 50.0f}, Costs(10));
    bridge.IsVisible = false;
    ResourceModel& tree = context->ResourcesModel->RegisterResource(ResourceKind::Tree, 7, {}, {}, 5, 5);
    tree.IsDirty = false;
    // Children are named by kind and id and looked up when the building opens, which is why an
    // entry can point at nothing. Such an entry must be skipped without stopping the others.
    island.AddChildBuilding(BuildingKind::Bridge, 1);
    island.AddChildResource(ResourceKind::Tree, 7);
    island.AddChildResource(ResourceKind::Tree, 99); // authored, but not in the world

    OpenBuildingCommand& open = *context->OpenBuildingCommand;
    // The command takes its input from these fields, which have to be set before Execute and keep
    // their values until changed.
    open.Kind = BuildingKind::Island;
    open.Id = 1;
    open.IsAddExperience = false;
    open.Execute();
    EXPECT_TRUE(island.IsOpen);
    EXPECT_EQ(Paid(island), 0) << "opening does not touch the costs";
    EXPECT_TRUE(bridge.IsVisible);
    EXPECT_TRUE(bridge.IsDirty);
    EXPECT_TRUE(tree.IsVisible);
    EXPECT_TRUE(tree.IsDirty);
    // Opened by the tutorial or the cheats: no reward, no report.
    EXPECT_EQ(Player().Experience.Value(), 0);
    EXPECT_EQ(EventCount("OpenBuilding"), 0);
    EXPECT_FALSE(context->SharedContext().CrossContextModel->IsInterstitialShown.Value());

    open.Id = 42; // unknown building
    // Kind is still Island from before. There is nothing to compare afterwards: the case passes if
    // the call returns without throwing.
    open.Execute();
}

} // namespace
