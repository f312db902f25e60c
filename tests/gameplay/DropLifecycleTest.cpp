/*
 * Follows drop through the lists of DropModel: registered drop is pending, a spawn pass places it
 * on the ground, and from there it is either picked up near the avatar or disposed of when its
 * lifetime ends. Picked up drop stays in flight for a moment and is then disposed of as well.
 * Pickup, expiry and disposal compare the clock with a time stored in the drop, so the tests set
 * the clock with AdvanceTo and then run one command by hand.
 */
#include <vector>

#include "RulesFixture.h"
#include "gameplay/DisposePickedUpDropCommand.h"
#include "gameplay/GameDropModel.h"
#include "gameplay/GamePlayerModel.h"
#include "gameplay/PickupAllPlacedDropCommand.h"
#include "gameplay/PickupDropCommand.h"
#include "gameplay/SpawnPendingDropCommand.h"
#include "gameplay/UtilizeDropCommand.h"
#include "offers/GameOffersModel.h"
#include "offers/OfferKind.h"

namespace {

class DropLifecycleTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        Player().Position = {5.0f, 1.0f, 5.0f};
    }

    GameDropModel& Drops() { return *context->DropModel; }

    // A drop lying at `where` since the current game time.
    DropModel& Place(DropKind kind, Vec3 where, int amount = 1) {
        // Does by hand what a spawn pass does, so the drop lies exactly at `where`, with no random
        // offset and no wait for its turn. RegisterDrop alone would leave it pending.
        DropModel& drop = Drops().RegisterDrop(kind, where, amount);
        drop.PickupPosition = where;
        drop.SpawnTime = context->Tick();
        Drops().PlaceDrop(drop);
        return drop;
    }

    // Keeps the list order, so a comparison checks the order as well.
    static std::vector<int> Ids(const std::vector<std::unique_ptr<DropModel>>& list) {
        std::vector<int> ids;
        for (const auto& drop : list) {
            ids.push_back(drop->Id);
        }
        return ids;
    }

    SpawnPendingDropCommand spawn{*context};
    PickupDropCommand pickup{*context};
    UtilizeDropCommand utilize{*context};
    DisposePickedUpDropCommand dispose{*context};
};

TEST_F(DropLifecycleTest, ABurstOfPendingDropIsPlacedOverAFewFramesEveryOtherOneAtATime) {
    for (int i = 0; i < 40; ++i) {
        Drops().RegisterDrop(DropKind::Wood, {0.0f, 0.0f, 0.0f}, 1);
    }
    // A pass over n pending drops places the first, third, fifth and so on and leaves n / 2
    // rounded down: of 5 drops 3 are placed and 2 wait.
    spawn.Execute();
    EXPECT_EQ(Drops().PendingDrop.size(), 20u);
    ASSERT_EQ(Drops().PlacedDrop.size(), 20u);
    EXPECT_EQ(Drops().PlacedDrop[0]->Id, 1);
    EXPECT_EQ(Drops().PlacedDrop[1]->Id, 3) << "the drop after a placed one waits a frame";

    int frames = 1;
    // The bound of 40 ends the test even if the queue stops shrinking.
    while (!Drops().PendingDrop.empty() && frames < 40) {
        spawn.Execute();
        ++frames;
    }
    EXPECT_EQ(frames, 6) << "40 -> 20 -> 10 -> 5 -> 2 -> 1 -> 0";
    EXPECT_EQ(Drops().PlacedDrop.size(), 40u);
}

TEST_F(DropLifecycleTest, ShuffledDropLandsAroundItsSpawnAtTheAvatarsHeightAndTheRestAtTheAvatar) {
    AdvanceTo(3.0f);
    for (int i = 0; i < 30; ++i) {
        Drops().RegisterDrop(DropKind::Wood, {-10.0f, 7.0f, 20.0f}, 1);
    }
    // The last argument turns shuffling off, which aims this drop at the avatar instead of the
    // ground around its spawn.
    DropModel& straight = Drops().RegisterDrop(DropKind::Wood, {-10.0f, 7.0f, 20.0f}, 1, false);
    while (!Drops().PendingDrop.empty()) {
        spawn.Execute();
    }
    for (const auto& drop : Drops().PlacedDrop) {
        EXPECT_EQ(drop->SpawnTime, 3.0f);
        if (drop.get() == &straight) {
            EXPECT_EQ(drop->PickupPosition, Player().Position);
            continue;
        }
        // Shuffling moves the spawn point by up to 2 on x and z; the height is the avatar's 1, not
        // the spawn's 7.
        EXPECT_GE(drop->PickupPosition.x, -12.0f);
        EXPECT_LE(drop->PickupPosition.x, -8.0f);
        EXPECT_GE(drop->PickupPosition.z, 18.0f);
        EXPECT_LE(drop->PickupPosition.z, 22.0f);
        EXPECT_EQ(drop->PickupPosition.y, 1.0f);
    }

    // Dropped right at the avatar, it is picked up a second later without a step.
    AdvanceTo(4.0f);
    // The shuffled drops are at least 13 away on x, far outside the default reach of 1.
    pickup.Execute();
    EXPECT_EQ(Ids(Drops().PickedUpDrop), std::vector<int>{straight.Id});
    EXPECT_EQ(Wood(), 1);
}

TEST_F(DropLifecycleTest, PlacedDropWaitsASecondBeforeItCanBePickedUp) {
    AdvanceTo(10.0f);
    Place(DropKind::WoodPack, Player().Position, 25);
    // 0.875 s after placing is too soon, while exactly 1 s is enough.
    AdvanceTo(10.875f);
    pickup.Execute();
    EXPECT_EQ(Drops().PlacedDrop.size(), 1u);
    AdvanceTo(11.0f);
    pickup.Execute();
    EXPECT_TRUE(Drops().PlacedDrop.empty());
    ASSERT_EQ(Drops().PickedUpDrop.size(), 1u);
    EXPECT_EQ(Drops().PickedUpDrop[0]->PickupTime, 11.0f);
    EXPECT_EQ(Wood(), 25);
}

TEST_F(DropLifecycleTest, TheMagnetsPowerIsTheDistanceWithinWhichDropIsPickedUp) {
    const Vec3 at = Player().Position;
    DropModel& near = Place(DropKind::Wood, at + Vec3{1.0f, 0.0f, 0.0f});
    DropModel& far = Place(DropKind::Wood, at + Vec3{0.0f, 0.0f, -1.01f});
    // Both drops have now lain for the required second, so distance alone decides: 1.0 is inside
    // the default power, 1.01 is not.
    AdvanceTo(1.0f);
    pickup.Execute();
    EXPECT_EQ(Ids(Drops().PickedUpDrop), std::vector<int>{near.Id});

    Player().MagnetResourcesPower = 3.0f;
    pickup.Execute();
    EXPECT_EQ(Ids(Drops().PickedUpDrop), (std::vector<int>{near.Id, far.Id}));
    EXPECT_EQ(Wood(), 2);
}

TEST_F(DropLifecycleTest, AChestCreditsNothingAndAsksForAnOfferUnlessOneIsWaiting) {
    Place(DropKind::Chest, Player().Position, 3);
    Place(DropKind::Chest, Player().Position, 4);
    AdvanceTo(1.0f);
    // A pass that takes an entry skips the one behind it, so two chests need two passes. The
    // second chest adds no offer, which leaves the amount at the first one's 3.
    pickup.Execute();
    EXPECT_EQ(Drops().PickedUpDrop.size(), 1u) << "the second chest sits behind the first and waits";
    pickup.Execute();
    EXPECT_EQ(Drops().PickedUpDrop.size(), 2u);
    EXPECT_EQ(Wood(), 0);
    EXPECT_EQ(Player().Experience.Value(), 0);
    ASSERT_EQ(context->OffersModel->Offers.size(), 1u) << "the first offer is still pending";
    EXPECT_EQ(context->OffersModel->Offers[0]->Kind, OfferKind::DoubleTreasureChest);
    EXPECT_EQ(context->OffersModel->Offers[0]->Amount, 3);
}

TEST_F(DropLifecycleTest, LyingDropExpiresAfterItsLifetimeAndGivesNothing) {
    EXPECT_EQ(UtilizeDropCommand::CalculateDropTimeout(DropKind::Chest), 15.0f);
    EXPECT_EQ(UtilizeDropCommand::CalculateDropTimeout(DropKind::LongAxe), 15.0f);
    EXPECT_EQ(UtilizeDropCommand::CalculateDropTimeout(DropKind::WoodPack), 60.0f);

    // Out of the magnet's reach, so only expiry can take them.
    const Vec3 away = Player().Position + Vec3{10.0f, 0.0f, 0.0f};
    DropModel& chest = Place(DropKind::Chest, away);
    DropModel& pack = Place(DropKind::WoodPack, away, 30);
    AdvanceTo(14.875f);
    utilize.Execute();
    EXPECT_EQ(Drops().PlacedDrop.size(), 2u);
    AdvanceTo(15.0f);
    utilize.Execute();
    EXPECT_EQ(Ids(Drops().DisposedDrop), std::vector<int>{chest.Id});
    // PickupTime is also set on expiry, as the time the drop left the ground.
    EXPECT_EQ(chest.PickupTime, 15.0f);
    AdvanceTo(59.875f);
    utilize.Execute();
    EXPECT_EQ(Ids(Drops().PlacedDrop), std::vector<int>{pack.Id});
    AdvanceTo(60.0f);
    utilize.Execute();
    EXPECT_TRUE(Drops().PlacedDrop.empty());
    // Expired drop goes from placed to disposed without entering the picked up list.
    EXPECT_TRUE(Drops().PickedUpDrop.empty());
    EXPECT_EQ(Drops().DisposedDrop.size(), 2u);
    EXPECT_EQ(Wood(), 0);
    EXPECT_TRUE(context->OffersModel->Offers.empty());
}

TEST_F(DropLifecycleTest, PickedUpDropIsDisposedOnceItsFlightIsOver) {
    dispose.Execute(); // nothing in flight
    Place(DropKind::Wood, Player().Position);
    AdvanceTo(1.0f);
    pickup.Execute();
    // The flight is still under way 0.0625 s after the pickup at 1.0 and is over at 0.125 s.
    AdvanceTo(1.0625f);
    dispose.Execute();
    EXPECT_EQ(Drops().PickedUpDrop.size(), 1u);
    AdvanceTo(1.125f);
    dispose.Execute();
    EXPECT_TRUE(Drops().PickedUpDrop.empty());
    EXPECT_EQ(Drops().DisposedDrop.size(), 1u);
}

TEST_F(DropLifecycleTest, CollectingAllLyingDropCountsOnlyWoodTimesTheMultiplier) {
    const Vec3 away = Player().Position + Vec3{10.0f, 0.0f, 0.0f};
    Place(DropKind::Wood, away);
    Place(DropKind::Wood, away);
    Place(DropKind::WoodPack, away, 25);
    PickupAllPlacedDropCommand& collectAll = *context->PickupPlacedDropOnStartupCommand;
    EXPECT_EQ(collectAll.Multiplier, 1);
    collectAll.Multiplier = 2;
    // Neither reach nor the waiting second counts here: the drops lie 10 away and the clock has
    // not moved. The credit is 2 wood * 2 = 4; the pack of 25 leaves the ground too but adds
    // nothing.
    collectAll.Execute();
    EXPECT_EQ(Wood(), 4);
    EXPECT_TRUE(Drops().PlacedDrop.empty());
    EXPECT_EQ(Drops().PickedUpDrop.size(), 3u);
    EXPECT_TRUE(log.Contains("[Drop] before 3"));
    EXPECT_TRUE(log.Contains("[Drop] after 0"));
}

} // namespace
