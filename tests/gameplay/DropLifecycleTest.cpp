/*
 * Takes drop through its life one stage at a time: registered as pending, placed in the world,
 * picked up or expired, and at last disposed. Each stage is a separate command that the test
 * executes itself, and the drop model's lists are the state they share. Pickup, expiry and
 * disposal depend on elapsed time, so a test places drop, moves the clock with AdvanceTo and only
 * then runs the command. A second fixture adds floors and an obstacle for the rules on where drop
 * may land.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "RulesFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "gameplay/DisposePickedUpDropCommand.h"
#include "gameplay/PickupAllPlacedDropCommand.h"
#include "gameplay/PickupDropCommand.h"
#include "gameplay/SpawnPendingDropCommand.h"
#include "gameplay/UtilizeDropCommand.h"
#include "models/GameDropModel.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "models/OfferKind.h"

namespace {

class DropLifecycleTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // Off the origin and at a height of its own, so a position copied from the avatar can't be
        // confused with zeroed coordinates.
        Player().Position = {5.0f, 1.0f, 5.0f};
    }

    GameDropModel& Drops() { return *context->DropModel; }

    // A drop lying at `where` since the current game time.
    DropModel& Place(DropKind kind, Vec3 where, int amount = 1) {
        // Skips SpawnPendingDropCommand, so the drop lies exactly at `where` with no scatter.
        // SpawnTime is the moment from which both the pickup delay and the lifetime are counted.
        DropModel& drop = Drops().RegisterDrop(kind, where, amount);
        drop.PickupPosition = where;
        drop.SpawnTime = context->Tick();
        Drops().PlaceDrop(drop);
        return drop;
    }

    // Keeps list order, so comparing the result checks the order of arrival as well as the
    // membership.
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
    // One pass takes ids 1, 3, 5 and so on, half of the 40, and leaves the even ones pending.
    spawn.Execute();
    EXPECT_EQ(Drops().PendingDrop.size(), 20u);
    ASSERT_EQ(Drops().PlacedDrop.size(), 20u);
    EXPECT_EQ(Drops().PlacedDrop[0]->Id, 1);
    EXPECT_EQ(Drops().PlacedDrop[1]->Id, 3) << "the drop after a placed one waits a frame";

    int frames = 1;
    // The cap ends the loop if a pass ever places nothing. An odd count places the larger half: 5
    // pending leave 2, and a lone last drop is placed at once.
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
    // The final false turns scattering off for this drop, which sends it to the avatar instead of
    // to its spawn point.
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
        // Scatter reaches 2 units each way: x of -10 gives -12 to -8, z of 20 gives 18 to 22. The
        // height is the avatar's 1, not the spawn's 7.
        EXPECT_GE(drop->PickupPosition.x, -12.0f);
        EXPECT_LE(drop->PickupPosition.x, -8.0f);
        EXPECT_GE(drop->PickupPosition.z, 18.0f);
        EXPECT_LE(drop->PickupPosition.z, 22.0f);
        EXPECT_EQ(drop->PickupPosition.y, 1.0f);
    }

    // Dropped right at the avatar, it is picked up a second later without a step.
    AdvanceTo(4.0f);
    // The age is 4 - 3 = 1 second. The scattered drop lies at least 13 units away on x, so only
    // the straight one is in reach.
    pickup.Execute();
    EXPECT_EQ(Ids(Drops().PickedUpDrop), std::vector<int>{straight.Id});
    EXPECT_EQ(Wood(), 1);
}

// A world as a designer might make it: an island 12 x 12 (x and z from -6 to 6, top at 0), a
// bridge two cells wide running east from it (x 6 to 10), and a rock that blocks the avatar
// (x and z from 1 to 3).
class DropOnFloorsTest : public DropLifecycleTest {
protected:
    void SetUp() override {
        DropLifecycleTest::SetUp();
        // Boxes are given by centre and full size: a centre at y -1 with height 2 puts the top at
        // 0. The rock spans y 0 to 1.
        AddBox({0.0f, -1.0f, 0.0f}, {12.0f, 2.0f, 12.0f});
        AddBox({8.0f, -1.0f, 0.0f}, {4.0f, 2.0f, 2.0f});
        AddBox({2.0f, 0.5f, 2.0f}, {2.0f, 1.0f, 2.0f});
        Player().Position = {4.0f, 0.0f, 4.0f};
    }
    void AddBox(Vec3 centre, Vec3 size) {
        engine::GameObject& box = world.CreateObject("Box");
        box.GetTransform().SetPosition(centre);
        box.AddComponent<engine::BoxCollider>(Vec3{}, size);
    }
    void SpawnAll() {
        // Ends only because every pass places at least the first pending drop.
        while (!Drops().PendingDrop.empty()) {
            spawn.Execute();
        }
    }
};

TEST_F(DropOnFloorsTest, DropByTheShoreOrTheRockRestsWhereTheAvatarCanStandAndTheRestStaysPut) {
    // A chest a metre from the corner and a tree beside the rock, over many draws.
    for (int i = 0; i < 200; ++i) {
        // Scatter puts the corner's drop at 3 to 7 on x and z, partly past the shore at 6. The
        // tree's drop reaches x 2.5, inside the rock that begins at 1.
        Drops().RegisterDrop(DropKind::Wood, {5.0f, 0.0f, 5.0f}, 1);
        Drops().RegisterDrop(DropKind::Wood, {0.5f, 0.0f, 2.0f}, 1);
    }
    SpawnAll();
    int unmoved = 0;
    for (const auto& drop : Drops().PlacedDrop) {
        const Vec3 at = drop->PickupPosition;
        // The avatar steps only into cells with floor beyond them: it stands within x, z of -5 to 5.
        EXPECT_GE(at.x, -5.0f);
        EXPECT_LE(at.x, 5.0f);
        EXPECT_GE(at.z, -5.0f);
        EXPECT_LE(at.z, 5.0f);
        EXPECT_FALSE(at.x > 1.0f && at.x < 3.0f && at.z > 1.0f && at.z < 3.0f) << at.x << " " << at.z;
        EXPECT_EQ(at.y, 0.0f);
        // The offset holds the random scatter of up to 2 as well as any move to standing room.
        const Vec3 offset = at - drop->SpawnPosition;
        // It moves only as far as the nearest standing room, a little beyond the rock at most.
        EXPECT_LE(std::max(std::abs(offset.x), std::abs(offset.z)), 4.0f);
        unmoved += std::abs(offset.x) < 1.5f && std::abs(offset.z) < 1.5f ? 1 : 0;
    }
    EXPECT_GT(unmoved, 100) << "drop that lands on open ground is not moved";
}

TEST_F(DropOnFloorsTest, DropWithNoStandingRoomNearLandsAtTheAvatarsFeet) {
    // On the bridge, with its drop thrown out over the sea.
    Player().Position = {8.2f, 0.0f, 0.3f};
    for (int i = 0; i < 10; ++i) {
        // These land at z 10 to 14, at least 4 units beyond the island's edge and farther still
        // from the bridge, which ends at z 1.
        Drops().RegisterDrop(DropKind::Wood, {8.0f, 0.0f, 12.0f}, 1);
    }
    SpawnAll();
    for (const auto& drop : Drops().PlacedDrop) {
        EXPECT_EQ(drop->PickupPosition, Player().Position);
    }
}

TEST_F(DropLifecycleTest, PlacedDropWaitsASecondBeforeItCanBePickedUp) {
    AdvanceTo(10.0f);
    Place(DropKind::WoodPack, Player().Position, 25);
    // An age of 0.875 is too young and exactly 1 is enough, so the limit is inclusive. Eighths of
    // a second are exact in a float, which keeps the boundary sharp.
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
    // Exactly 1 unit away and still taken, so the reach includes its own edge.
    DropModel& near = Place(DropKind::Wood, at + Vec3{1.0f, 0.0f, 0.0f});
    DropModel& far = Place(DropKind::Wood, at + Vec3{0.0f, 0.0f, -1.01f});
    AdvanceTo(1.0f);
    pickup.Execute();
    EXPECT_EQ(Ids(Drops().PickedUpDrop), std::vector<int>{near.Id});

    // The power is read on each pass, so a raised value also reaches drop that was already lying
    // there.
    Player().MagnetResourcesPower = 3.0f;
    pickup.Execute();
    EXPECT_EQ(Ids(Drops().PickedUpDrop), (std::vector<int>{near.Id, far.Id}));
    EXPECT_EQ(Wood(), 2);
}

TEST_F(DropLifecycleTest, AChestCreditsNothingAndAsksForAnOfferUnlessOneIsWaiting) {
    // The amounts differ so that the offer's Amount shows which chest created it.
    Place(DropKind::Chest, Player().Position, 3);
    Place(DropKind::Chest, Player().Position, 4);
    AdvanceTo(1.0f);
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
    // The lifetime is inclusive too: 14.875 keeps the chest, 15.0 removes it. The pack placed at
    // the same moment stays until 60.
    AdvanceTo(15.0f);
    utilize.Execute();
    EXPECT_EQ(Ids(Drops().DisposedDrop), std::vector<int>{chest.Id});
    // Expiry stamps PickupTime as well, although nobody picked the chest up.
    EXPECT_EQ(chest.PickupTime, 15.0f);
    AdvanceTo(59.875f);
    utilize.Execute();
    EXPECT_EQ(Ids(Drops().PlacedDrop), std::vector<int>{pack.Id});
    AdvanceTo(60.0f);
    utilize.Execute();
    EXPECT_TRUE(Drops().PlacedDrop.empty());
    // Expired drop goes straight from PlacedDrop to DisposedDrop, so no wood is credited and no
    // offer is made.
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
    // Picked up at 1.0, the drop is still in flight after 0.0625 s and done after 0.125 s.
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
    // This command ignores both distance and age: the drop is 10 units away and was placed at this
    // very tick.
    PickupAllPlacedDropCommand& collectAll = *context->PickupPlacedDropOnStartupCommand;
    EXPECT_EQ(collectAll.Multiplier, 1);
    collectAll.Multiplier = 2;
    collectAll.Execute();
    // Two Wood drops of 1 times 2 make 4. The pack's 25 is not credited, yet the pack leaves the
    // ground with the others.
    EXPECT_EQ(Wood(), 4);
    EXPECT_TRUE(Drops().PlacedDrop.empty());
    EXPECT_EQ(Drops().PickedUpDrop.size(), 3u);
    EXPECT_TRUE(log.Contains("[Drop] before 3"));
    EXPECT_TRUE(log.Contains("[Drop] after 0"));
}

} // namespace
