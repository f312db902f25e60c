/*
 * Follows drops, exchanged coins, tutorial arrows and buildings from their models into the scene.
 * A test registers or changes a model, runs its own command with Execute and looks for the entry
 * by kind and id in the group; the model's dirty flag tells whether the change was taken in. Where
 * a movement has to finish, the tween manager is advanced directly, which moves entries without
 * running a game frame and the context's own commands with it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "assembly/GameSceneLoader.h"
#include "avatar/PlayerController.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "loop/GameContext.h"
#include "models/GameDropModel.h"
#include "models/GamePlayerModel.h"
#include "models/GameTutorialModel.h"
#include "models/TutorialArrow.h"
#include "models/TutorialKinds.h"
#include "scene/BuildingSceneEntriesGroup.h"
#include "scene/DropSceneEntriesGroup.h"
#include "scene/ShippedGame.h"
#include "scene/SyncBuildingsSceneEntriesCommand.h"
#include "scene/SyncDropWithSceneEntriesCommand.h"
#include "scene/SyncExchangedCoinsWithSceneEntriesCommand.h"
#include "scene/SyncTutorialArrowSceneEntriesCommand.h"
#include "scene/TutorialArrowSceneEntry.h"
#include "scene/TutorialSceneEntriesGroup.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"

namespace fs = std::filesystem;

namespace {

// The shipped game after its first frames; each test drives one synchronisation command of its
// own against the context's models.
class SynchronisationTest : public ShippedGame {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        Step(10);
    }
    DropSceneEntriesGroup& Drops() { return *context->DropSceneEntriesGroup; }
};

TEST_F(SynchronisationTest, ADropEntryFollowsItsDropFromPlacedToPickedUpToDisposed) {
    SyncDropWithSceneEntriesCommand sync(*context);
    DropModel& drop = context->DropModel->RegisterDrop(DropKind::WoodPack, {3.0f, 0.0f, -4.0f}, 20, false);
    // Differs from the drop's own position, so that the check after the jump shows which of the
    // two the entry lands on.
    drop.PickupPosition = {3.5f, 0.0f, -4.5f};
    context->DropModel->PlaceDrop(drop);
    sync.Execute();
    DropSceneEntry* entry = Drops().GetEntry(static_cast<int>(DropKind::WoodPack), drop.Id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Tag(), "DropWoodPack");
    EXPECT_TRUE(entry->IsVisible());
    EXPECT_TRUE(entry->IsJumping());
    EXPECT_FALSE(drop.IsDirty);
    // One second is enough for the whole jump, and the 0.2 s further down for the dash.
    world.Get<engine::TweenManager>().Advance(1.0f);
    EXPECT_LT(Vec3::Distance(entry->Position(), drop.PickupPosition), 1e-3f) << "landed where it waits";

    context->DropModel->PickupDrop(context->Tick(), drop);
    sync.Execute();
    EXPECT_TRUE(entry->IsJumping()) << "dashing to the avatar";
    world.Get<engine::TweenManager>().Advance(0.2f);
    EXPECT_LT(Vec3::Distance(entry->Position(), context->PlayerController->CenterPosition()), 1e-3f);

    context->DropModel->DisposeDrop(drop);
    sync.Execute();
    // Disposal takes the entry out of the group, hides it and puts it into the pool under its tag.
    // The object lives on, which is why entry is still read here and expected again for the next
    // drop.
    EXPECT_EQ(Drops().GetEntry(static_cast<int>(DropKind::WoodPack), drop.Id), nullptr);
    EXPECT_FALSE(entry->IsVisible());
    EXPECT_EQ(Drops().Pool()->FreeCount("DropWoodPack"), 1u);
    EXPECT_TRUE(context->DropModel->DisposedDrop.empty());

    // The next wood pack reuses the returned entry.
    DropModel& next = context->DropModel->RegisterDrop(DropKind::WoodPack, {2.0f, 0.0f, -4.0f}, 20, false);
    context->DropModel->PlaceDrop(next);
    sync.Execute();
    EXPECT_EQ(Drops().GetEntry(static_cast<int>(DropKind::WoodPack), next.Id), entry);
}

TEST_F(SynchronisationTest, APickedUpDropWithoutAnEntryHoldsTheRestForTheNextFrame) {
    SyncDropWithSceneEntriesCommand sync(*context);
    GameDropModel& drops = *context->DropModel;
    DropModel& done = drops.RegisterDrop(DropKind::Wood, {3.0f, 0.0f, -4.0f}, 1, false);
    drops.PlaceDrop(done);
    sync.Execute();
    drops.PickupDrop(context->Tick(), done);
    sync.Execute();
    drops.DisposeDrop(done);
    // A drop picked up without ever having been shown.
    DropModel& lost = drops.RegisterDrop(DropKind::Wood, {3.0f, 0.0f, -4.0f}, 1, false);
    drops.PlaceDrop(lost);
    // Clearing the flag hides from the command that the drop was placed, so no entry is made and
    // the pickup that follows has nothing to move.
    lost.IsDirty = false;
    drops.PickupDrop(context->Tick(), lost);
    DropModel& other = drops.RegisterDrop(DropKind::Wood, {3.0f, 0.0f, -4.0f}, 1, false);
    drops.PlaceDrop(other);

    // Execute handles placed drops, then picked-up ones, then disposed ones. The lost drop ends
    // this call in the middle: other is shown, while done waits for the second call, which gets
    // through.
    sync.Execute();
    EXPECT_NE(Drops().GetEntry(0, other.Id), nullptr) << "placed drop is shown before the stop";
    EXPECT_NE(Drops().GetEntry(0, done.Id), nullptr) << "the disposal waits";
    EXPECT_FALSE(drops.DisposedDrop.empty());
    sync.Execute();
    EXPECT_EQ(Drops().GetEntry(0, done.Id), nullptr);
    EXPECT_TRUE(drops.DisposedDrop.empty());
}

TEST_F(SynchronisationTest, ExchangedCoinsFlyOneCoinPerBatchNearTheExchangeShop) {
    SyncExchangedCoinsWithSceneEntriesCommand sync(*context);
    GamePlayerModel& player = *context->PlayerModel;
    const int coin = static_cast<int>(DropKind::Coin);
    // ExchangeShop-1 stands at (2.5, 0, 4); it is worked from z = 1.5.
    player.Position = {2.5f, 0.0f, 1.5f};

    // Four coins stay on the counter, while five are enough, as the end of this test shows. A
    // larger batch such as 12 still flies as one coin and sets the counter to 0.
    player.TotalExchangedCoins = 4;
    sync.Execute();
    EXPECT_EQ(player.TotalExchangedCoins, 4) << "too few for a coin";
    EXPECT_EQ(Drops().GetEntry(coin, 0), nullptr);

    player.TotalExchangedCoins = 12;
    sync.Execute();
    EXPECT_EQ(player.TotalExchangedCoins, 0);
    DropSceneEntry* flying = Drops().GetEntry(coin, 0);
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->Tag(), "DropCoin");

    // Within the delay nothing more flies, however many coins wait.
    player.TotalExchangedCoins = 30;
    sync.Execute();
    EXPECT_EQ(player.TotalExchangedCoins, 30);

    // The coin lands and goes back to its pool.
    world.Get<engine::TweenManager>().Advance(0.6f);
    EXPECT_EQ(Drops().GetEntry(coin, 0), nullptr);
    EXPECT_EQ(Drops().Pool()->FreeCount("DropCoin"), 1u);

    // Far from any shop the coins are forgotten, but the entry counter still moves on. (The
    // context's own coin command runs in the frames between: it is given nothing to show.)
    player.TotalExchangedCoins = 0;
    // Six frames, 0.2 s, let the delay since the last coin run out; within it the 30 coins would
    // be kept, as they were above.
    Step(6);
    player.Position = {-4.0f, 0.0f, -4.0f};
    player.TotalExchangedCoins = 30;
    sync.Execute();
    EXPECT_EQ(player.TotalExchangedCoins, 0);
    player.Position = {2.5f, 0.0f, 1.5f};
    // No frame passes between the last call and the next, so a forgotten batch starts no delay. It
    // used up entry id 1 all the same, and this coin gets id 2.
    player.TotalExchangedCoins = 5;
    sync.Execute();
    EXPECT_EQ(Drops().GetEntry(coin, 1), nullptr);
    EXPECT_NE(Drops().GetEntry(coin, 2), nullptr);
}

TEST_F(SynchronisationTest, ArrowEntriesComeWithTheirArrowsAndGoWithThem) {
    SyncTutorialArrowSceneEntriesCommand sync(*context);
    TutorialSceneEntriesGroup& group = *context->TutorialSceneEntriesGroup;
    TutorialArrow& arrow = context->TutorialModel->RegisterArrow(TutorialTargetType::Building, 1, 1);
    arrow.Position = {2.5f, 0.0f, 4.0f};
    sync.Execute();
    auto* entry = dynamic_cast<TutorialArrowSceneEntry*>(group.GetEntry(0, arrow.Id));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Id, arrow.Id);
    EXPECT_EQ(entry->Position(), arrow.Position);
    EXPECT_TRUE(entry->IsAnimating());
    EXPECT_FALSE(arrow.IsDirty);

    // The pointer from before is kept to show that the entry is also hidden and its animation
    // stopped, not just taken out of the group.
    context->TutorialModel->DisposeArrow(arrow.Id);
    sync.Execute();
    EXPECT_EQ(group.GetEntry(0, arrow.Id), nullptr);
    EXPECT_FALSE(entry->IsVisible());
    EXPECT_FALSE(entry->IsAnimating());
}

TEST_F(SynchronisationTest, ADirtyBuildingWithoutAnEntryIsReportedEveryFrameAndStaysDirty) {
    SyncBuildingsSceneEntriesCommand sync(*context);
    BuildingModel& stray =
        context->BuildingsModel->RegisterBuilding(BuildingKind::Sawmill, 77, {}, {0, 0, 1}, 0, false, {});
    // Two calls stand for two frames. Without an entry the flag stays set, so the building is
    // tried and logged again each time, hence a count of 2.
    sync.Execute();
    sync.Execute();
    EXPECT_EQ(log.Count("Missing scene entry for Sawmill-77"), 2);
    EXPECT_TRUE(stray.IsDirty);
}

} // namespace

// A placed drop read back from a progress file can carry a kind the scene has no entry for (a coin,
// or a number no kind has); it is skipped instead of stopping the game on every start.
TEST_F(SynchronisationTest, APlacedDropOfAKindWithoutEntriesIsSkipped) {
    SyncDropWithSceneEntriesCommand sync(*context);
    GameDropModel& drops = *context->DropModel;
    // In each round a wood drop is placed after the odd one, to show that the command skips and
    // goes on with the rest, unlike a picked-up drop without an entry, which ends the call.
    for (const int kind : {static_cast<int>(DropKind::Coin), 7, -1}) {
        DropModel& odd = drops.RegisterDrop(static_cast<DropKind>(kind), {3.0f, 0.0f, -4.0f}, 1, false);
        drops.PlaceDrop(odd);
        DropModel& wood = drops.RegisterDrop(DropKind::Wood, {3.0f, 0.0f, -4.0f}, 1, false);
        drops.PlaceDrop(wood);
        EXPECT_NO_THROW(sync.Execute()) << kind;
        EXPECT_EQ(Drops().GetEntry(kind, odd.Id), nullptr) << kind;
        // The flag is cleared although nothing is shown, so the odd drop does not stay waiting as
        // a change still to be taken in.
        EXPECT_FALSE(odd.IsDirty) << kind;
        EXPECT_NE(Drops().GetEntry(static_cast<int>(DropKind::Wood), wood.Id), nullptr) << kind;
    }
}
