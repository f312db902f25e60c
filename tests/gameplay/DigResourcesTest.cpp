/*
 * Checks digging trees and chests, the regrowth of trees and the end of timed axes. A tree takes
 * two stages: DigResourcesCommand first reports a tree in range, which starts a swing, and a later
 * run with IsHit set takes units off and queues the drop. A chest needs no swing. What was dug
 * appears in the resource's Amount, in PendingDrop and in the analytics event sent when the
 * resource is emptied. Renewing and axe tracking are separate commands that depend only on the
 * time set by AdvanceTo and the times stored in the models.
 */
#include <vector>

#include "RulesFixture.h"
#include "gameplay/DigResourcesCommand.h"
#include "gameplay/RenewResourcesCommand.h"
#include "gameplay/TrackExpidedDigToolsCommand.h"
#include "models/DigToolKind.h"
#include "models/DropKind.h"
#include "models/GameDropModel.h"
#include "models/GamePlayerModel.h"
#include "services/CrossContext.h"
#include "services/SendCollectResourceAnalyticsCommand.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceKind.h"
#include "world/ResourceModel.h"

namespace {

class DigResourcesTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        StandAtOriginFacingForward();
    }

    ResourceModel& AddResource(ResourceKind kind, int id, Vec3 position, int amount, bool isVisible = true) {
        ResourceModel& resource =
            context->ResourcesModel->RegisterResource(kind, id, position, {0.0f, 0.0f, 1.0f}, amount, amount);
        resource.IsVisible = isVisible;
        return resource;
    }

    // Runs digging once in a frame where the avatar's swing has landed.
    void DigWithHit() {
        // No animation runs here, so the hit moment is set by hand. Execute clears it, and each
        // further hit must set it again.
        Player().IsHit = true;
        dig.Execute();
    }

    int PendingUnits(DropKind kind) {
        int units = 0;
        for (const auto& drop : context->DropModel->PendingDrop) {
            units += drop->Kind == kind ? drop->Amount : 0;
        }
        return units;
    }

    // Every registration of a hit becomes a chest, so the drop shows how many there were.
    void MakeEveryRegistrationAChest() {
        context->DropModel->DropChestChance = 100;
        // Several registrations can fall at the same tick, with no time between them. A cooldown
        // below zero has passed even then.
        context->DropModel->DropChestCooldown = -1.0f;
    }

    DigResourcesCommand dig{*context};
};

struct ReachCase {
    const char* name;
    bool longAxe;
    Vec3 position;
    bool isVisible;
    bool expectHit;
};

TEST_F(DigResourcesTest, ATreeIsHitOnlyWithinReachAndAheadOfTheAvatar) {
    // Reach is the full distance: 1.5 up and 1.5 ahead make about 2.12, over the wood axe's 2.0.
    // Facing is the product of the forward direction with the plain offset, not scaled to length
    // 1, and must be above 0.3: the offset (1, 0, 0.31) gives 0.31 and is hit, though scaled it
    // would give about 0.296.
    const std::vector<ReachCase> cases = {
        {"wood axe, 2.0 straight ahead", false, {0.0f, 0.0f, 2.0f}, true, true},
        {"wood axe, 2.01 straight ahead", false, {0.0f, 0.0f, 2.01f}, true, false},
        {"wood axe, reach counts height too", false, {0.0f, 1.5f, 1.5f}, true, false},
        {"long axe, 3.0 straight ahead", true, {0.0f, 0.0f, 3.0f}, true, true},
        {"long axe, 3.01 straight ahead", true, {0.0f, 0.0f, 3.01f}, true, false},
        {"close beside the avatar", false, {1.0f, 0.0f, 0.0f}, true, false},
        {"facing product exactly 0.3", false, {1.0f, 0.0f, 0.3f}, true, false},
        {"just ahead enough", false, {1.0f, 0.0f, 0.31f}, true, true},
        {"behind the avatar", false, {0.0f, 0.0f, -1.0f}, true, false},
        {"hidden tree in reach", false, {0.0f, 0.0f, 1.0f}, false, false},
    };
    int id = 0;
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        Player().SelectMainDigTool();
        if (c.longAxe) {
            Player().SelectLongAxe(context->Tick());
        }
        // One tree at a time: a fresh id per case, the previous one put out of the way.
        ResourceModel& tree = AddResource(ResourceKind::Tree, ++id, c.position, 5, c.isVisible);
        // The clock stands still over the cases, so the last use is moved back to let the tool
        // count as recharged. Otherwise a swing in one case would hide the tree from the next.
        Player().ActiveDigTool->UseTime = -10.0f;
        DigWithHit();
        EXPECT_EQ(tree.Amount.Value(), c.expectHit ? 4 : 5);
        EXPECT_EQ(Player().IsTreeInRange, c.expectHit);
        EXPECT_FALSE(Player().IsHit) << "a hit is consumed in any case";
        tree.IsVisible = false;
    }
}

TEST_F(DigResourcesTest, StandingAtATreeSwingsOncePerRechargeAndTheHitLandsInTheFrameAfter) {
    ResourceModel& first = AddResource(ResourceKind::Tree, 1, {0.0f, 0.0f, 1.0f}, 5);
    ResourceModel& second = AddResource(ResourceKind::Tree, 2, {0.5f, 0.0f, 1.0f}, 5);

    std::vector<float> swings;
    for (int frame = 1; frame <= 12; ++frame) {
        // Quarter seconds are exact in a float, so the swing times can be compared for equality.
        AdvanceTo(0.25f * static_cast<float>(frame));
        dig.Execute();
        if (Player().IsTreeInRange) {
            swings.push_back(context->Tick());
        }
    }
    // The tool counts as last used at 0 and takes 1 s to recharge, so of the 12 frames only those
    // at 1, 2 and 3 s start a swing.
    EXPECT_EQ(swings, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(first.Amount.Value(), 5) << "no hit without the avatar's hit moment";
    EXPECT_TRUE(context->DropModel->PendingDrop.empty());

    // The swing's hit moment lands between two recharges: both trees in reach are hit at once.
    AdvanceTo(3.25f);
    // Recharge holds back only the next swing, not a hit that is already on its way.
    DigWithHit();
    EXPECT_FALSE(Player().IsTreeInRange) << "the tool is still recharging";
    EXPECT_EQ(first.Amount.Value(), 4);
    EXPECT_EQ(second.Amount.Value(), 4);
    EXPECT_EQ(PendingUnits(DropKind::Wood), 4) << "two wood drops per unit, for each tree";
    EXPECT_FALSE(Player().IsHit);
}

TEST_F(DigResourcesTest, DropIsReckonedOnThePowerAndTheEmptiedTreeIsReportedOnce) {
    ResourceModel& tree = AddResource(ResourceKind::Tree, 1, {0.0f, 0.0f, 1.0f}, 5);
    Player().MainDigTool->Power = 3;

    DigWithHit();
    EXPECT_EQ(tree.Amount.Value(), 2);
    EXPECT_EQ(PendingUnits(DropKind::Wood), 6);
    EXPECT_EQ(EventCount("CollectResource"), 0);

    // Power 3 meets only 2 units. The amount stops at 0, but the drop is still 3 * 2 = 6 wood,
    // making 12 in all.
    DigWithHit();
    EXPECT_EQ(tree.Amount.Value(), 0);
    EXPECT_EQ(PendingUnits(DropKind::Wood), 12) << "the last hit yields full drop although 2 units were left";
    EXPECT_EQ(EventCount("CollectResource"), 1);
    EXPECT_EQ(context->SharedContext().CollectResource->Kind, ResourceKind::Tree);
    EXPECT_EQ(context->SharedContext().CollectResource->TotalAmount, 5);

    DigWithHit();
    EXPECT_EQ(PendingUnits(DropKind::Wood), 12) << "a felled tree is not dug";
    EXPECT_EQ(EventCount("CollectResource"), 1);
}

TEST_F(DigResourcesTest, TheGoldenAxeFellsATreeAtOneBlowAsOneWoodPack) {
    ResourceModel& tree = AddResource(ResourceKind::Tree, 1, {0.0f, 0.0f, 1.0f}, 30);
    Player().SelectGoldenAxe(0.0f);
    DigWithHit();
    EXPECT_EQ(tree.Amount.Value(), 0);
    ASSERT_EQ(context->DropModel->PendingDrop.size(), 1u);
    EXPECT_EQ(context->DropModel->PendingDrop[0]->Kind, DropKind::WoodPack);
    // The pack holds the 30 units themselves and is not doubled as single wood drops are.
    EXPECT_EQ(context->DropModel->PendingDrop[0]->Amount, 30);
}

TEST_F(DigResourcesTest, AChestInFrontIsEmptiedWithoutASwingInThreeLotsAndARemainder) {
    struct SplitCase {
        int amount;
        int registrations;
    };
    // A registration of more than 20 units is a wood pack of that amount, which shows the lot
    // sizes; smaller lots are counted by turning every registration into a chest.
    ResourceModel& big = AddResource(ResourceKind::ChestWood, 1, {0.0f, 0.0f, 1.0f}, 100);
    dig.Execute();
    EXPECT_EQ(big.Amount.Value(), 0);
    EXPECT_EQ(PendingUnits(DropKind::WoodPack), 99) << "three packs of 33";
    // A third of 100 is 33, so three lots take 99 and leave 1. That one is too small for a pack
    // and falls as two wood drops, which makes 5 entries.
    EXPECT_EQ(context->DropModel->PendingDrop.size(), 5u) << "3 packs, then 2 wood drops for the last unit";
    EXPECT_EQ(Player().ActiveDigTool->UseTime, 0.0f) << "the tool's recharge is not touched";
    EXPECT_FALSE(Player().IsTreeInRange);
    EXPECT_EQ(EventCount("CollectResource"), 1);
    big.IsVisible = false;

    MakeEveryRegistrationAChest();
    int id = 1;
    // 10 splits into 3, 3, 3 and a remainder of 1, so 4 registrations, while 9 leaves no remainder
    // and makes 3. With fewer than three units there are only as many registrations as units.
    for (SplitCase c : {SplitCase{10, 4}, SplitCase{9, 3}, SplitCase{2, 2}, SplitCase{1, 1}}) {
        SCOPED_TRACE(c.amount);
        // Emptied so that the size below counts this chest's registrations alone.
        context->DropModel->PendingDrop.clear();
        ResourceModel& chest = AddResource(ResourceKind::ChestWood, ++id, {0.0f, 0.0f, 1.0f}, c.amount);
        dig.Execute();
        EXPECT_EQ(chest.Amount.Value(), 0);
        EXPECT_EQ(context->DropModel->PendingDrop.size(), static_cast<std::size_t>(c.registrations));
        chest.IsVisible = false;
    }
}

class RenewResourcesTest : public DigResourcesTest {
protected:
    RenewResourcesCommand renew{*context};
};

TEST_F(RenewResourcesTest, ACutTreeGrowsBackEightSecondsAfterItsLastHit) {
    ResourceModel& tree = AddResource(ResourceKind::Tree, 1, {}, 10);
    ResourceModel& chest = AddResource(ResourceKind::ChestWood, 1, {}, 10);
    ResourceModel& hidden = AddResource(ResourceKind::Tree, 2, {}, 10, false);
    for (ResourceModel* resource : {&tree, &chest, &hidden}) {
        // Digs through the model with a given time, so no avatar, reach or tool is involved. Each
        // of the three drops from 10 to 6, last touched at 1 s.
        context->ResourcesModel->DigResource(*resource, 4, 1.0f);
    }
    // Hit every 7 seconds, the tree never regrows.
    int expected = 6;
    // Each hit restarts the wait: 8 - 1 and 15 - 8 are both 7 s, under the 8 needed. The tree goes
    // from 6 to 5 to 4.
    for (float hit : {8.0f, 15.0f}) {
        AdvanceTo(hit);
        renew.Execute();
        EXPECT_EQ(tree.Amount.Value(), expected);
        context->ResourcesModel->DigResource(tree, 1, hit);
        --expected;
    }
    // This is 7.75 s after the hit at 15, still too early. At 23.0 the full 8 s are up and the
    // tree returns to its whole 10 at once, not unit by unit.
    AdvanceTo(22.75f);
    renew.Execute();
    EXPECT_EQ(tree.Amount.Value(), 4);
    AdvanceTo(23.0f);
    tree.IsDirty = false;
    renew.Execute();
    EXPECT_EQ(tree.Amount.Value(), 10);
    EXPECT_TRUE(tree.IsDirty);
    // Regrowing counts as a change too and moves the time that the wait is measured from.
    EXPECT_EQ(tree.LastModifyTime, 23.0f);
    EXPECT_EQ(chest.Amount.Value(), 6) << "chests never regrow";
    EXPECT_EQ(hidden.Amount.Value(), 6) << "trees of closed islands wait";
}

class TrackExpidedDigToolsTest : public RulesFixture {
protected:
    TrackExpidedDigToolsCommand track{*context};
};

TEST_F(TrackExpidedDigToolsTest, ATimedAxeCountsDownAndTheMainAxeReturnsAfterItsDuration) {
    AdvanceTo(100.0f);
    Player().SelectGoldenAxe(100.0f);
    AdvanceTo(100.5f);
    track.Execute();
    // The axe lasts 60 s, so 59.5 are left, and the countdown shows whole seconds with the
    // fraction dropped.
    EXPECT_EQ(Player().ActiveDigToolTimeLeft.Value(), 59);
    EXPECT_EQ(Player().ActiveDigTool->Kind, DigToolKind::GoldenAxe);

    AdvanceTo(160.0f);
    track.Execute();
    EXPECT_EQ(Player().ActiveDigToolTimeLeft.Value(), 0);
    // The axe goes only once more than 60 s have passed, so at exactly 160 the countdown shows 0
    // and the axe is still held.
    EXPECT_EQ(Player().ActiveDigTool->Kind, DigToolKind::GoldenAxe) << "still in hand at the very end";

    AdvanceTo(160.25f);
    track.Execute();
    // Compares pointers, not kinds: the active tool must be the player's own main tool again, not
    // another of the same kind.
    EXPECT_EQ(Player().ActiveDigTool, Player().MainDigTool.get());

    // With the main axe in hand the countdown keeps its last value.
    Player().ActiveDigToolTimeLeft = 7;
    AdvanceTo(170.0f);
    track.Execute();
    EXPECT_EQ(Player().ActiveDigToolTimeLeft.Value(), 7);
}

} // namespace
