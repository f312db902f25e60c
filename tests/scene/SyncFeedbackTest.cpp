/*
 * Runs single synchronisation commands against the shipped game and checks the feedback they give:
 * haptic ticks, hidden entries, progress indicators and the avatar's animation. A test changes a
 * model by hand, calls Execute on its own command and then reads the scene entry, mostly without
 * stepping the world in between, so that what changed is that command's work. Haptic ticks are a
 * running total, so the tests compare the count before and after a call.
 */
#include <gtest/gtest.h>

#include "avatar/PlayerController.h"
#include "avatar/VirtualCameraController.h"
#include "engine/audio/Haptics.h"
#include "models/GamePlayerModel.h"
#include "scene/BuildingSceneEntriesGroup.h"
#include "scene/ResourceSceneEntriesGroup.h"
#include "scene/ShippedGame.h"
#include "scene/SyncBuildingSceneEntryProgressCommand.h"
#include "scene/SyncPlayerWithSceneEntry.h"
#include "scene/SyncProgressIndicatorsWithSceneEntriesCommand.h"
#include "scene/SyncResourcesWithSceneEntriesCommand.h"
#include "scene/TreeSceneEntry.h"
#include "world/BuildingKind.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceKind.h"
#include "world/ResourceModel.h"

namespace {

class SyncFeedbackTest : public ShippedGame {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        // The game needs some frames to reach Playing; if it is not there after ten, the fatal
        // check below keeps the test body from running.
        Step(10);
        ASSERT_EQ(context->State, GameState::Playing);
    }
    int Ticks() { return world.Get<engine::Haptics>().Headless().SelectionCount(); }
    // Expects a kind and id that the shipped scene has.
    BuildingSceneEntry& Entry(BuildingKind kind, int id) {
        return *context->BuildingSceneEntriesGroup->GetEntry(static_cast<int>(kind), id);
    }
};

TEST_F(SyncFeedbackTest, PayingOverManyFramesTicksAtMostEveryThreeTenthsOfASecond) {
    SyncBuildingSceneEntryProgressCommand sync(*context);
    sync.Building = context->BuildingsModel->GetBuilding(BuildingKind::Bridge, 1);
    sync.Entry = &Entry(BuildingKind::Bridge, 1);
    std::vector<float> tickTimes;
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        // Counted after the step, so ticks given by the game's own commands during the frame are
        // left out.
        const int before = Ticks();
        sync.Execute();
        if (Ticks() != before) {
            tickTimes.push_back(context->Tick());
        }
    }
    // Twenty frames last about 0.67 s. With gaps just over 0.3 s there is room for two or three
    // ticks, for example at frames 0 and 10, or at 0, 9 and 18, as nine frames are 0.3 s before
    // rounding.
    ASSERT_GE(tickTimes.size(), 2u);
    EXPECT_LE(tickTimes.size(), 3u);
    for (std::size_t i = 1; i < tickTimes.size(); ++i) {
        EXPECT_GT(tickTimes[i] - tickTimes[i - 1], 0.3f);
    }
    EXPECT_FALSE(sync.Entry->IsReadyState());
}

TEST_F(SyncFeedbackTest, AChoppedTreeShakesAndTicksAndOneGrownBackToFullDoesNotTick) {
    SyncResourcesWithSceneEntriesCommand sync(*context);
    ResourceModel& tree = *context->ResourcesModel->GetResource(ResourceKind::Tree, 2);
    ASSERT_TRUE(tree.IsVisible);
    auto* entry = dynamic_cast<TreeSceneEntry*>(
        context->ResourceSceneEntriesGroup->GetEntry(static_cast<int>(ResourceKind::Tree), 2));
    ASSERT_NE(entry, nullptr);
    const int full = tree.TotalAmount.Value();

    // The command clears the dirty flag once it has shown a change, so each new amount has to set
    // it again.
    tree.Amount = full - 1;
    tree.IsDirty = true;
    int before = Ticks();
    sync.Execute();
    EXPECT_EQ(Ticks(), before + 1);
    EXPECT_FALSE(tree.IsDirty);

    // Back at the full amount all grades are shown, but growing is not a hit and gives no tick.
    tree.Amount = full;
    tree.IsDirty = true;
    before = Ticks();
    sync.Execute();
    EXPECT_EQ(Ticks(), before);
    for (const engine::GameObject* grade : entry->GetParts().grades) {
        EXPECT_TRUE(grade->IsActiveSelf());
    }

    tree.Amount = 0;
    tree.IsDirty = true;
    sync.Execute();
    for (const engine::GameObject* grade : entry->GetParts().grades) {
        EXPECT_FALSE(grade->IsActiveSelf());
    }
    EXPECT_FALSE(entry->GetParts().collider->IsEnabled()) << "a felled tree does not block the way";
}

TEST_F(SyncFeedbackTest, AnEmptiedChestIsHiddenAndLogged) {
    SyncResourcesWithSceneEntriesCommand sync(*context);
    ResourceModel& chest = *context->ResourcesModel->GetResource(ResourceKind::ChestWood, 1);
    SceneEntry* entry =
        context->ResourceSceneEntriesGroup->GetEntry(static_cast<int>(ResourceKind::ChestWood), 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsVisible());
    chest.Amount = 0;
    chest.IsDirty = true;
    sync.Execute();
    EXPECT_FALSE(entry->IsVisible());
    EXPECT_EQ(log.Count("Chest visibility changed: 0"), 1);

    // A hidden resource keeps its change until it is revealed.
    chest.IsVisible = false;
    chest.IsDirty = true;
    sync.Execute();
    EXPECT_TRUE(chest.IsDirty);
}

TEST_F(SyncFeedbackTest, IndicatorsFollowAMovingPlayerButNotAFreeCameraAlone) {
    SyncProgressIndicatorsWithSceneEntriesCommand sync(*context);
    BuildingSceneEntry& bridge = Entry(BuildingKind::Bridge, 1);
    GamePlayerModel& player = *context->PlayerModel;
    VirtualCameraController& camera = *context->VirtualCamera();
    // At the east edge of the main island, where the bridge is paid.
    player.Position = {5.5f, 0.0f, 0.0f};
    player.Velocity = {};
    bridge.HideProgressIndicator(false, true);
    sync.Execute();
    EXPECT_FALSE(bridge.IsProgressIndicatorAvailable()) << "a standing player refreshes nothing";

    // The velocity alone counts as moving: the position stays at x = 5.5, close enough to the
    // bridge for its indicator.
    player.Velocity = {4.0f, 0.0f, 0.0f};
    sync.Execute();
    EXPECT_TRUE(bridge.IsProgressIndicatorAvailable());

    // The camera looks far away while the player stands: nothing changes until the player moves.
    camera.IsFree = true;
    camera.SetPosition(camera.InitialOffset + Vec3{80.0f, 0.0f, 0.0f});
    player.Velocity = {};
    sync.Execute();
    EXPECT_TRUE(bridge.IsProgressIndicatorAvailable());
    // The player has not left the bridge, yet its indicator goes, because with a free camera the
    // place that counts is where that camera looks.
    player.Velocity = {0.0f, 0.0f, 4.0f};
    sync.Execute();
    EXPECT_FALSE(bridge.IsProgressIndicatorAvailable());
    camera.IsFree = false;
}

TEST_F(SyncFeedbackTest, ThePlayerModelDrivesTheAvatarAndTheAvatarItsHitAndPlace) {
    SyncPlayerWithSceneEntry sync(*context);
    GamePlayerModel& player = *context->PlayerModel;
    PlayerController& avatar = *context->PlayerController;
    player.Velocity = {0.0f, 0.0f, 4.0f};
    player.IsTreeInRange = true;
    player.GetResource(ResourceKind::Wood).Amount = 9;
    // The hit travels from the avatar to the player model and is cleared on the avatar, so the
    // second Execute below finds none and sets the player's flag back to false.
    avatar.IsHit = true;
    sync.Execute();
    EXPECT_EQ(avatar.Velocity, (Vec3{0, 0, 4}));
    EXPECT_NEAR(avatar.Forward().z, 1.0f, 1e-5f);
    EXPECT_TRUE(player.IsHit);
    EXPECT_FALSE(avatar.IsHit);
    EXPECT_TRUE(avatar.GetParts().animator->GetBool("Dig"));
    EXPECT_EQ(avatar.GetParts().animator->GetInteger("MoveState"), 1);
    int logs = 0;
    for (const engine::GameObject* backpackLog : avatar.GetParts().backpackLogs) {
        logs += backpackLog->IsActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(logs, 3);
    // The place goes the other way from the velocity: the avatar's position is written into the
    // model.
    EXPECT_EQ(player.Position, avatar.Position());

    player.Velocity = {};
    player.IsTreeInRange = false;
    sync.Execute();
    EXPECT_EQ(avatar.Velocity, (Vec3{}));
    EXPECT_FALSE(player.IsHit);
    EXPECT_FALSE(avatar.GetParts().animator->GetBool("Dig"));
    EXPECT_EQ(avatar.GetParts().animator->GetInteger("MoveState"), 0);
}

} // namespace
