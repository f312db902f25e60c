/*
 * Checks how an upgrade is paid for, applied and reported. Buying and free upgrades both move a
 * kind to its next level, put that level's value into effect and send one analytics event, while
 * applying a level directly changes only the effect. The helpers set Kind on the context's shared
 * commands before Execute. Current and next levels are read back from the upgrades model.
 */
#include <vector>

#include "RulesFixture.h"
#include "gameplay/ApplyUpgradeCommand.h"
#include "gameplay/BuyUpgradeCommand.h"
#include "gameplay/FreeUpgradeCommand.h"
#include "models/DigToolKind.h"
#include "models/GamePlayerModel.h"
#include "models/GameSawmillsModel.h"
#include "models/GameUpgradesModel.h"
#include "models/UpgradeModel.h"
#include "services/CrossContext.h"
#include "services/SendCompleteUpgradeAnalyticsCommand.h"

namespace {

class UpgradesTest : public RulesFixture {
protected:
    void Buy(UpgradeKind kind) {
        context->BuyUpgradeCommand->Kind = kind;
        context->BuyUpgradeCommand->Execute();
    }

    void TakeFree(UpgradeKind kind) {
        context->FreeUpgradeCommand->Kind = kind;
        context->FreeUpgradeCommand->Execute();
    }

    int CurrentLevel(UpgradeKind kind) { return LevelOf(context->UpgradesModel->CurrentUpgrades, kind); }
    // 0 when the last level is owned.
    int NextLevel(UpgradeKind kind) { return LevelOf(context->UpgradesModel->NextUpgrades, kind); }

    // Returns 0 when the kind is not in the list, which is how NextLevel shows that no level is
    // left.
    static int LevelOf(const std::vector<UpgradeModel*>& upgrades, UpgradeKind kind) {
        for (const UpgradeModel* upgrade : upgrades) {
            if (upgrade->Kind == kind) {
                return upgrade->Level;
            }
        }
        return 0;
    }

    // The command keeps the values it last sent, so the tests read the latest report from its
    // fields.
    SendCompleteUpgradeAnalyticsCommand& Report() {
        return *context->SharedContext().SendCompleteUpgradeAnalyticsCommand;
    }
};

TEST_F(UpgradesTest, BuyingTakesTheExactPriceAndPutsTheNextLevelIntoEffect) {
    // One coin short of the 150 price: the purchase is refused whole, with no coins taken, no
    // power gained and no event.
    SetCoins(149);
    Buy(UpgradeKind::AxeForce);
    EXPECT_EQ(Coins(), 149);
    EXPECT_EQ(Player().MainDigTool->Power, 1);
    EXPECT_EQ(EventCount("CompleteUpgrade"), 0);

    SetCoins(150);
    Buy(UpgradeKind::AxeForce);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Player().Experience.Value(), 5);
    EXPECT_EQ(Player().MainDigTool->Power, 2);
    EXPECT_EQ(CurrentLevel(UpgradeKind::AxeForce), 2);
    EXPECT_EQ(NextLevel(UpgradeKind::AxeForce), 3);
    EXPECT_EQ(EventCount("CompleteUpgrade"), 1);
    EXPECT_EQ(Report().Kind, UpgradeKind::AxeForce);
    EXPECT_EQ(Report().Level, 2);
    EXPECT_TRUE(Report().IsPaid);
}

TEST_F(UpgradesTest, AfterTheLastLevelNothingMoreIsSold) {
    SetCoins(1000);
    Buy(UpgradeKind::DropMagnet);
    Buy(UpgradeKind::DropMagnet);
    EXPECT_EQ(Coins(), 1000 - 150 - 250);
    EXPECT_EQ(Player().MagnetResourcesPower, 3.0f);
    EXPECT_EQ(NextLevel(UpgradeKind::DropMagnet), 0);

    // With no next level, neither a paid nor a free upgrade does anything: the coins stay at 600
    // and the event count at 2.
    Buy(UpgradeKind::DropMagnet);
    TakeFree(UpgradeKind::DropMagnet);
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(CurrentLevel(UpgradeKind::DropMagnet), 3);
    EXPECT_EQ(EventCount("CompleteUpgrade"), 2);
}

TEST_F(UpgradesTest, AFreeUpgradeCostsNothingAndIsReportedUnpaid) {
    SetCoins(10);
    TakeFree(UpgradeKind::DropMagnet);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Player().MagnetResourcesPower, 2.0f);
    EXPECT_EQ(Player().Experience.Value(), 5);
    EXPECT_EQ(Report().Kind, UpgradeKind::DropMagnet);
    EXPECT_EQ(Report().Level, 2);
    EXPECT_FALSE(Report().IsPaid);
}

TEST_F(UpgradesTest, SawmillUpgradesReachTheSawmillsModel) {
    SetCoins(250);
    Buy(UpgradeKind::SawmillCapacity);
    EXPECT_EQ(context->SawmillsModel->AccumulateMax, 300);
    TakeFree(UpgradeKind::SawmillRate);
    EXPECT_EQ(context->SawmillsModel->AccumulateRate, 2);
    // The rate upgrade must not undo the capacity set just before it.
    EXPECT_EQ(context->SawmillsModel->AccumulateMax, 300);
}

TEST_F(UpgradesTest, ATimedAxeInHandKeepsItsPowerAndTheMainAxeGetsTheUpgrade) {
    Player().SelectGoldenAxe(0.0f);
    TakeFree(UpgradeKind::AxeForce);
    // Two upgrades are needed: one would lift the main axe from 1 to 2, the golden axe's own
    // power, and the two could not be told apart.
    TakeFree(UpgradeKind::AxeForce);
    EXPECT_EQ(Player().ActiveDigTool->Kind, DigToolKind::GoldenAxe);
    EXPECT_EQ(Player().ActiveDigTool->Power, 2);
    Player().SelectMainDigTool();
    EXPECT_EQ(Player().ActiveDigTool->Power, 3);
}

TEST_F(UpgradesTest, ApplyingALevelUsesItsValueTruncated) {
    // A value of 2.75 separates truncation, which gives 2, from rounding, which would give 3.
    context->UpgradesModel->GetUpgrade(UpgradeKind::DropMagnet, 2)->Value = 2.75f;
    ApplyUpgradeCommand& apply = *context->ApplyUpgradeCommand;
    apply.Kind = UpgradeKind::DropMagnet;
    apply.Level = 2;
    apply.Execute();
    EXPECT_EQ(Player().MagnetResourcesPower, 2.0f);
    EXPECT_EQ(CurrentLevel(UpgradeKind::DropMagnet), 1) << "applying alone does not own the level";

    apply.Level = 9; // no such level
    // An unknown level is ignored and the earlier effect stays in place.
    apply.Execute();
    EXPECT_EQ(Player().MagnetResourcesPower, 2.0f);
}

} // namespace
