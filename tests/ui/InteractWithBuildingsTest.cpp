/*
 * Runs the building interaction command by hand, with the context's own tick commands removed, and
 * checks its effects on wood, coins, routers and analytics. Buildings are registered open at a
 * remote spot and the player is placed in front of them. WorkAt then steps the world to a chosen
 * game time and executes the command once. Since the command paces itself by game time, the times
 * within a test must rise, and each gap between them is part of what is tested.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "avatar/VirtualCameraController.h"
#include "gameplay/InteractWithBuildingsCommand.h"
#include "models/GamePlayerModel.h"
#include "models/GameSawmillsModel.h"
#include "ui/UpgradeShopRouter.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"

namespace {

// Far from the configured world, so only these buildings can be reached.
constexpr Vec3 Shop{1000.0f, 0.0f, 0.0f};
constexpr Vec3 Forward{0.0f, 0.0f, 1.0f};
// 3.0 in front, on the side opposite the building's forward, facing it.
constexpr Vec3 Front{1000.0f, 0.0f, -3.0f};

class InteractWithBuildingsTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The command under test runs alone.
        context->TickCommands.clear();
        command = std::make_unique<InteractWithBuildingsCommand>(*context);
        Stand(Front, Forward);
    }
    // Registers the building closed and without costs, then opens it directly. Ids start above
    // 9000, and each test passes a different offset; the default position puts several buildings
    // on one spot, within reach of one stance.
    BuildingModel& Open(BuildingKind kind, int id, Vec3 position = Shop, Vec3 forward = Forward) {
        BuildingModel& building =
            context->BuildingsModel->RegisterBuilding(kind, 9000 + id, position, forward, 0, false, {});
        building.IsOpen = true;
        return building;
    }
    void Stand(Vec3 position, Vec3 facing) {
        context->PlayerModel->Position = position;
        context->PlayerModel->Forward = facing;
    }
    // Lets the game time run to `time`, then works once.
    void WorkAt(float time) {
        // Steps are 1/30 second long, so the command runs up to one step later than asked. If the
        // time has already passed, no frame runs and the command executes at once.
        while (world.Time().time < time) {
            Frame();
        }
        command->Execute();
    }
    std::size_t ActivationReports() const { return analytics->EventsNamed("ActivateBuilding").size(); }

    std::unique_ptr<InteractWithBuildingsCommand> command;
};

TEST_F(InteractWithBuildingsTest, TheExchangeShopWorksOnlyFromItsFrontAndWhenFaced) {
    Open(BuildingKind::ExchangeShop, 1);
    struct Case {
        const char* name;
        Vec3 position;
        Vec3 facing;
        bool works;
    };
    // The 45 degree case lies 2.12 sideways and 2.12 ahead, about 3.0 away, so the angle alone
    // rules it out. The cone case is atan(1.2 / 2.75), about 23.6 degrees, also at 3.0. The raised
    // case is about 5.8 away in three dimensions, beyond the 3.6 that is too far, and still works,
    // so height is not counted. On the building's own spot there is no direction to measure.
    const Case cases[] = {
        {"at the front, facing it", Front, Forward, true},
        {"beside it, 45 degrees off the axis", {1002.12f, 0.0f, -2.12f}, Forward, false},
        {"just inside the 26 degree cone", {1001.2f, 0.0f, -2.75f}, Forward, true},
        {"at the front, facing away", Front, {0.0f, 0.0f, -1.0f}, false},
        {"too far", {1000.0f, 0.0f, -3.6f}, Forward, false},
        {"behind it", {1000.0f, 0.0f, 3.0f}, Forward, false},
        {"at the front, higher up", {1000.0f, 5.0f, -3.0f}, Forward, true},
        {"on the building's own spot", Shop, Forward, false},
    };
    float time = 1.0f;
    for (const Case& c : cases) {
        // One exchange turns 10 wood into 5 coins. Resetting both makes each case independent of
        // the one before.
        Wood() = 25;
        Coins() = 0;
        Stand(c.position, c.facing);
        WorkAt(time);
        // A full second between cases keeps the command's pacing from blocking one that should
        // work.
        time += 1.0f;
        EXPECT_EQ(Coins().Value(), c.works ? 5 : 0) << c.name;
        EXPECT_EQ(Wood().Value(), c.works ? 15 : 25) << c.name;
    }
}

TEST_F(InteractWithBuildingsTest, ASawmillHandsOverItsStock) {
    BuildingModel& sawmill = Open(BuildingKind::Sawmill, 2);
    context->SawmillsModel->AccumulateResource(100.0f, sawmill.Id);
    // Overwrites whatever the 100 seconds produced, so the expected stock does not depend on the
    // sawmill's production rate.
    context->SawmillsModel->GetSawmillResource(sawmill.Id)->Amount = 37;
    Wood() = 0;
    WorkAt(1.0f);
    EXPECT_EQ(Wood().Value(), 37);
    EXPECT_EQ(context->SawmillsModel->GetSawmillResource(sawmill.Id)->Amount.Value(), 0);
}

TEST_F(InteractWithBuildingsTest, TheUpgradeShopOpensOnceAndHoldsUpLaterBuildingsForFiveSeconds) {
    Open(BuildingKind::UpgradeShop, 3);
    // Registered after the upgrade shop, which makes it the later building that the shop holds up.
    Open(BuildingKind::ExchangeShop, 4);
    // Enough for a hundred exchanges, so a missing one is due to timing and not to a lack of wood.
    Wood() = 1000;
    WorkAt(1.0f);
    EXPECT_TRUE(context->UpgradeShopRouter->IsNavigated);
    EXPECT_EQ(Coins().Value(), 5) << "the exchange behind it worked in the same pass";

    WorkAt(2.0f);
    // About 4.9 seconds after the shop opened at 1.0; the next attempt at 6.2 is about 5.2 seconds
    // after it. Both margins are wider than the one step by which WorkAt can run late.
    WorkAt(5.9f);
    EXPECT_EQ(Coins().Value(), 5) << "within 5 seconds of the shop nothing after it works";

    WorkAt(6.2f);
    EXPECT_EQ(Coins().Value(), 10);
    EXPECT_TRUE(context->UpgradeShopRouter->IsNavigated) << "standing on does not reopen the screen";
}

TEST_F(InteractWithBuildingsTest, ActivationsAreReportedAtMostOnceInFiveSecondsAcrossBuildings) {
    Open(BuildingKind::ExchangeShop, 5);
    Open(BuildingKind::Well, 6);
    Wood() = 1000;
    WorkAt(3.0f);
    EXPECT_EQ(ActivationReports(), 0u) << "the gate starts closed until 5 seconds of game time";
    WorkAt(6.0f);
    EXPECT_EQ(ActivationReports(), 1u) << "the exchange shop and the well share one report";
    WorkAt(7.0f);
    // 4.9 seconds after the report at 6.0, so still held back; 11.2 is past the five seconds.
    WorkAt(10.9f);
    EXPECT_EQ(ActivationReports(), 1u);
    WorkAt(11.2f);
    EXPECT_EQ(ActivationReports(), 2u);
}

TEST_F(InteractWithBuildingsTest, NothingWorksWhileTheCameraIsFree) {
    Open(BuildingKind::ExchangeShop, 7);
    Wood() = 1000;
    // Guards the dereferences below; the camera controller comes from the object the base fixture
    // creates.
    ASSERT_NE(context->VirtualCamera(), nullptr);
    context->VirtualCamera()->IsFree = true;
    WorkAt(1.0f);
    EXPECT_EQ(Coins().Value(), 0);
    context->VirtualCamera()->IsFree = false;
    // The same stance works once the camera is no longer free, which shows that the flag alone
    // blocked the first attempt.
    WorkAt(2.0f);
    EXPECT_EQ(Coins().Value(), 5);
}

TEST_F(InteractWithBuildingsTest, TheSharedPacingLeavesNoOperationRightAfterAnother) {
    Open(BuildingKind::ExchangeShop, 8);
    Wood() = 1000;
    WorkAt(1.0f);
    EXPECT_EQ(Coins().Value(), 5);
    // Executes again without stepping the world, so no game time lies between the two calls.
    command->Execute();
    EXPECT_EQ(Coins().Value(), 5) << "the same moment is within the gap";
    // An exchange here bounds the pause: it is longer than zero and at most about a third of a
    // second.
    WorkAt(1.0f + 0.3f);
    EXPECT_EQ(Coins().Value(), 10);
}

} // namespace
