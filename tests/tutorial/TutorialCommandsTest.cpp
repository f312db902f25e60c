/*
 * Runs the tutorial inside a real game scene that is stepped frame by frame. The fixture loads the
 * scene, swaps in an empty tutorial model and adds one closed bridge and one full tree; a test
 * then writes phases, changes the game state and calls Frame. Results are read from the flags, the
 * arrows, the camera, the player and the log. Two tests also run the arrow command directly, to
 * watch it apart from the rest of a frame. Pointers taken from the scene hold until it is loaded
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "avatar/VirtualCameraController.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "models/DropKind.h"
#include "models/GameDropModel.h"
#include "models/GamePlayerModel.h"
#include "models/GameTutorialModel.h"
#include "models/TutorialArrow.h"
#include "models/TutorialKinds.h"
#include "models/TutorialPhase.h"
#include "tutorial/UpdateTutorialArrowsCommand.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceKind.h"
#include "world/ResourceModel.h"

namespace fs = std::filesystem;

namespace {

constexpr float FrameSeconds = 1.0f / 30;
constexpr int BuildingId = 901;
constexpr int TreeId = 902;
// Must match no registered bridge or tree, since the test of missing targets counts the log lines
// that this id produces.
constexpr int MissingId = 77;
constexpr Vec3 BuildingAt{10.0f, 0.0f, 4.0f};
constexpr Vec3 TreeAt{-3.0f, 0.0f, 8.0f};

// A running game scene whose tutorial the test writes: a closed bridge and a full tree of its own
// stand beside whatever the shipped world holds.
class TutorialCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that go on at the same time apart. Clearing the directory
        // first stops the save of an earlier, broken-off run from leaking into this one.
        _dir = fs::temp_directory_path() / ("ti-tutorial-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        world.Get<engine::Platform>().SetDataDirectory(_dir);
        // The function runs again at each load of the scene, so every load gets a new camera rig
        // and a new context. The rig is created first and tagged, so it is there before the
        // context is added.
        world.RegisterScene("Game", [](engine::World& w) {
            engine::GameObject& rig = w.CreateObject("Camera");
            rig.SetTag("VirtualCamera");
            rig.AddComponent<VirtualCameraController>();
            w.CreateObject("Game").AddComponent<GameContext>();
        });
        world.LoadScene("Game");
        context = world.FindObjectOfType<GameContext>();
        camera = world.FindObjectOfType<VirtualCameraController>();
        // Gives the context one frame to start up before its models are dereferenced below.
        Frame();
        // Replaces whatever tutorial the scene came with, so the phases in play are exactly those
        // the test writes. This has to follow the first frame and precede any call to Phase.
        context->TutorialModel = std::make_unique<GameTutorialModel>();
        building = &context->BuildingsModel->RegisterBuilding(BuildingKind::Bridge, BuildingId, BuildingAt,
                                                              {}, 0, false, {});
        // Five units of five: a lower Amount means the tree has been hit, and 0 means it is used
        // up.
        tree = &context->ResourcesModel->RegisterResource(ResourceKind::Tree, TreeId, TreeAt, {}, 5, 5);
    }
    void TearDown() override {
        // The world goes down before the directory is deleted, because a scene saves as it ends
        // and could otherwise leave files behind.
        world.Shutdown();
        fs::remove_all(_dir);
    }

    void Frame() { world.Step(FrameSeconds); }
    // Goes through context on each call, so it reaches the new model once context has been looked
    // up again after a reload.
    GameTutorialModel& Tutorial() { return *context->TutorialModel; }
    TutorialPhase& Phase(int id) { return Tutorial().RegisterPhase(id); }
    // Ids continue from the number of actions already present: after two actions added by hand as
    // 1 and 2, the next arrow gets 3. This stays unique as long as the ids in the phase run from 1
    // without gaps.
    static void MarkArrow(TutorialPhase& phase, TutorialTargetType type, int kind, int id) {
        phase.AddAction(static_cast<int>(phase.Actions.size()) + 1, TutorialActionKind::MarkArrow, type, kind,
                        id, 0.0f);
    }
    // Numbers conditions the same way, and makes them not blockable.
    static void Condition(TutorialPhase& phase, TutorialConditionKind kind, int targetKind, int targetId) {
        phase.AddCondition(static_cast<int>(phase.Conditions.size()) + 1, kind, targetKind, targetId, false);
    }

    engine::World world;
    GameContext* context = nullptr;
    VirtualCameraController* camera = nullptr;
    BuildingModel* building = nullptr;
    ResourceModel* tree = nullptr;

private:
    fs::path _dir;
};

// Actions and conditions hold the target kind as a plain int, because the enum it belongs to
// depends on the kind of target; hence the casts.
constexpr int BridgeKind = static_cast<int>(BuildingKind::Bridge);
constexpr int TreeKind = static_cast<int>(ResourceKind::Tree);

} // namespace

TEST_F(TutorialCommandsTest, PhasesRunInIdOrderAndEachPhaseGetsItsOwnArrows) {
    // Phase 2 is written first, so running phase 1 first shows that the order comes from the ids.
    // Both references stay in use while the model grows.
    TutorialPhase& second = Phase(2);
    MarkArrow(second, TutorialTargetType::Player, 0, 0);
    Condition(second, TutorialConditionKind::AchieveLevel, 0, 1);
    TutorialPhase& first = Phase(1);
    MarkArrow(first, TutorialTargetType::Building, BridgeKind, BuildingId);
    Condition(first, TutorialConditionKind::OpenBuilding, BridgeKind, BuildingId);

    Frame();
    ASSERT_EQ(Tutorial().ActivePhase, &first);
    // Marking an arrow is done as soon as the arrow is placed; it does not wait for the player to
    // get there.
    EXPECT_TRUE(first.IsAllActionsCompleted());
    ASSERT_EQ(Tutorial().LiveArrows().size(), 1u);
    TutorialArrow& bridgeArrow = *Tutorial().LiveArrows()[0];
    EXPECT_EQ(bridgeArrow.Position, BuildingAt) << "moved onto its target in the frame it was placed";
    EXPECT_TRUE(bridgeArrow.IsDirty);

    Frame();
    EXPECT_EQ(Tutorial().ActivePhase, &first) << "the bridge is still closed";

    // One frame then meets the condition, completes phase 1, switches to phase 2 and retires the
    // bridge arrow. The actions of phase 2 wait for the frame after, so no arrow is live in
    // between.
    building->IsOpen = true;
    Frame();
    EXPECT_TRUE(first.IsCompleted);
    EXPECT_EQ(Tutorial().ActivePhase, &second);
    EXPECT_TRUE(Tutorial().LiveArrows().empty());

    // The second phase's condition already holds: its actions run and it completes in one frame,
    // and the last phase stays active.
    Frame();
    EXPECT_TRUE(second.IsCompleted);
    EXPECT_EQ(Tutorial().ActivePhase, &second);
    // The walked list still contains the retired bridge arrow beside the one of phase 2, so index
    // 1 is the player arrow.
    ASSERT_EQ(Tutorial().Arrows.size(), 2u);
    EXPECT_NE(Tutorial().Arrows[0]->Id, Tutorial().Arrows[1]->Id);
    EXPECT_EQ(Tutorial().Arrows[1]->Position, context->PlayerModel->Position);
}

TEST_F(TutorialCommandsTest, AResourceArrowGoesAwayAtTheFirstHitAndTheConditionWaitsForTheLastUnit) {
    TutorialPhase& phase = Phase(1);
    MarkArrow(phase, TutorialTargetType::Resource, TreeKind, TreeId);
    Condition(phase, TutorialConditionKind::DigResource, TreeKind, TreeId);
    Frame();
    ASSERT_EQ(Tutorial().LiveArrows().size(), 1u);
    TutorialArrow& arrow = *Tutorial().LiveArrows()[0];
    EXPECT_EQ(arrow.Position, TreeAt);

    // Three of five units left means the digging has begun: that retires the arrow, while the
    // condition still waits for 0.
    tree->Amount = 3;
    // Cleared so that the check below would notice if retiring the arrow marked it dirty. The
    // reference stays usable because Arrows keeps retired entries.
    arrow.IsDirty = false;
    Frame();
    EXPECT_TRUE(Tutorial().LiveArrows().empty());
    EXPECT_FALSE(arrow.IsDirty);
    EXPECT_FALSE(phase.IsCompleted);

    tree->Amount = 0;
    Frame();
    EXPECT_TRUE(phase.IsCompleted);
}

TEST_F(TutorialCommandsTest, AnArrowMovesOnlyWhenFartherThanTheAccuracyFromItsTarget) {
    UpdateTutorialArrowsCommand update(*context);
    TutorialArrow& arrow = Tutorial().RegisterArrow(TutorialTargetType::Building, BridgeKind, BuildingId);
    // The accuracy lies between the two offsets: 0.05 is near enough to be left alone, while 0.2
    // is too far.
    for (auto [offset, moves] : {std::pair{0.05f, false}, std::pair{0.2f, true}}) {
        SCOPED_TRACE(offset);
        Vec3 start = BuildingAt + Vec3{offset, 0.0f, 0.0f};
        arrow.Position = start;
        // A new arrow is dirty from the start, and a move sets the flag too, so it is cleared
        // before each run to show what this run did.
        arrow.IsDirty = false;
        update.Execute();
        // A move lands exactly on the target and does not cover just a part of the way.
        EXPECT_EQ(arrow.Position, moves ? BuildingAt : start);
        EXPECT_EQ(arrow.IsDirty, moves);
    }
}

TEST_F(TutorialCommandsTest, ConditionsFollowTheGameState) {
    TutorialPhase& phase = Phase(1);
    // A drop is matched by its kind; the target id stays 0.
    Condition(phase, TutorialConditionKind::PickupDrop, static_cast<int>(DropKind::Chest), 0);
    Condition(phase, TutorialConditionKind::AchieveLevel, 0, 3);
    Frame();
    EXPECT_FALSE(phase.Conditions[0].IsSatisfied);
    EXPECT_FALSE(phase.Conditions[1].IsSatisfied);

    auto chest = std::make_unique<DropModel>();
    chest->Kind = DropKind::Chest;
    // Picked up at the current tick, so the pickup is still under way when the condition is
    // checked; being in the picked-up list is enough to meet it.
    chest->PickupTime = context->Tick(); // still flying to the avatar next frame
    context->DropModel->PickedUpDrop.push_back(std::move(chest));
    context->PlayerModel->Level = 3;
    Frame();
    EXPECT_TRUE(phase.Conditions[0].IsSatisfied);
    EXPECT_TRUE(phase.Conditions[1].IsSatisfied);
    // The phase has no actions, and an empty list counts as completed, so it ends in the same
    // frame in which both conditions are met.
    EXPECT_TRUE(phase.IsCompleted);
}

TEST_F(TutorialCommandsTest, ActionsOpenHighlightAndSkipUnknownKinds) {
    TutorialPhase& phase = Phase(1);
    phase.AddAction(1, TutorialActionKind::Open, TutorialTargetType::Building, BridgeKind, BuildingId, 0.0f);
    phase.AddAction(2, TutorialActionKind::HighlightJoystick, TutorialTargetType::Player, 0, 0, 0.0f);
    // A kind outside those the code knows must still be marked completed, or the phase could not
    // get past it.
    phase.AddAction(3, static_cast<TutorialActionKind>(42), TutorialTargetType::Player, 0, 0, 0.0f);
    phase.AddAction(4, TutorialActionKind::HighlightPath, TutorialTargetType::Player, 0, 0, 0.0f);
    // Opening makes no sense for a resource: the action is ticked off and the tree keeps its five
    // units.
    phase.AddAction(5, TutorialActionKind::Open, TutorialTargetType::Resource, TreeKind, TreeId, 0.0f);
    // Level 99 is out of reach here, so the phase stays active and its state can be inspected
    // after the frame.
    Condition(phase, TutorialConditionKind::AchieveLevel, 0, 99);
    // Both values are copied before the frame, since the bridge opens through the tutorial and
    // neither may change with it.
    int experience = context->PlayerModel->Experience.Value();
    int level = context->PlayerModel->Level.Value();

    Frame();
    EXPECT_TRUE(phase.IsAllActionsCompleted());
    EXPECT_TRUE(building->IsOpen);
    EXPECT_EQ(context->PlayerModel->Experience.Value(), experience) << "a tutorial opening earns nothing";
    EXPECT_EQ(context->PlayerModel->Level.Value(), level);
    EXPECT_TRUE(Tutorial().IsHighlightJoystick.Value());
    EXPECT_EQ(tree->Amount.Value(), 5);
}

TEST_F(TutorialCommandsTest, FocusingFreesTheCameraOverTheTargetForTheDuration) {
    struct Case {
        TutorialTargetType type;
        int kind, id;
        Vec3 point;
    };
    auto drop = std::make_unique<DropModel>();
    drop->Kind = DropKind::Chest;
    drop->PickupPosition = {2.0f, 0.0f, 2.0f};
    drop->SpawnTime = context->Tick(); // lies there for the whole test
    context->DropModel->PlacedDrop.push_back(std::move(drop));
    const Case cases[] = {
        {TutorialTargetType::Building, BridgeKind, BuildingId, BuildingAt},
        {TutorialTargetType::Resource, TreeKind, TreeId, TreeAt},
        {TutorialTargetType::Drop, static_cast<int>(DropKind::Chest), 0, {2.0f, 0.0f, 2.0f}},
        {TutorialTargetType::Player, 0, 0, context->PlayerModel->Position},
    };
    int phaseId = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToString(c.type));
        TutorialPhase& phase = Phase(phaseId++);
        phase.AddAction(1, TutorialActionKind::FocusCamera, c.type, c.kind, c.id, 0.5f);
        Condition(phase, TutorialConditionKind::AchieveLevel, 0, 99);
        // The phase before this one cannot complete, because of level 99, so the switch to the new
        // phase is made by hand.
        Tutorial().ActivePhase = &phase;
        Frame();
        EXPECT_TRUE(camera->IsFree);
        // The camera goes to the target plus its initial offset, so it views the target from its
        // usual distance and angle.
        EXPECT_EQ(camera->TargetPosition, c.point + camera->InitialOffset);
        // Half a second is about 15 frames of 1/30 s. The limit of 30 leaves room for rounding and
        // ends the loop if the camera is not released.
        for (int i = 0; i < 30 && camera->IsFree; ++i) {
            Frame();
        }
        EXPECT_FALSE(camera->IsFree) << "following resumes after the duration";
    }
}

TEST_F(TutorialCommandsTest, MissingTargetsAreLoggedWithTheirKindAndId) {
    engine::LogCapture log(world.Get<engine::Log>());
    TutorialPhase& phase = Phase(1);
    phase.AddAction(1, TutorialActionKind::FocusCamera, TutorialTargetType::Building, BridgeKind, MissingId,
                    1.0f);
    phase.AddAction(2, TutorialActionKind::FocusCamera, TutorialTargetType::Resource, TreeKind, MissingId,
                    1.0f);
    MarkArrow(phase, TutorialTargetType::Building, BridgeKind, MissingId);
    MarkArrow(phase, TutorialTargetType::Resource, TreeKind, MissingId);
    MarkArrow(phase, TutorialTargetType::Drop, static_cast<int>(DropKind::GoldenAxe), 0);
    Condition(phase, TutorialConditionKind::DigResource, TreeKind, MissingId);
    Condition(phase, TutorialConditionKind::OpenBuilding, BridgeKind, MissingId);
    // Keeps the phase active through both frames. Without it the other two conditions, which count
    // as met, would complete the phase and retire the arrows.
    Condition(phase, TutorialConditionKind::AchieveLevel, 0, 99);

    // Two frames tell the two behaviours apart: a message logged once stays at 1, one repeated per
    // frame reaches 2.
    Frame();
    Frame();
    EXPECT_EQ(log.Count("Missing tutorial focus camera target building: Bridge, 77"), 1);
    EXPECT_EQ(log.Count("Missing tutorial focus camera target resource: Tree, 77"), 1);
    // Arrows keep looking for their targets every frame; conditions give up once and count as met.
    EXPECT_EQ(log.Count("Missing tutorial arrow target building: Bridge-77"), 2);
    EXPECT_EQ(log.Count("Missing tutorial arrow target resource: Tree-77"), 2);
    EXPECT_EQ(log.Count("Missing tutorial arrow target drop: GoldenAxe-0"), 2);
    EXPECT_EQ(log.Count("Missing tutorial condition target resource: Tree-77"), 1);
    EXPECT_EQ(log.Count("Missing tutorial condition target building: Bridge-77"), 1);
    EXPECT_TRUE(phase.Conditions[0].IsSatisfied);
    EXPECT_TRUE(phase.Conditions[1].IsSatisfied);
    EXPECT_TRUE(phase.IsAllActionsCompleted());
    // An arrow that has not found its target is not moved, so it keeps the position it was
    // registered with.
    for (const auto& arrow : Tutorial().Arrows) {
        EXPECT_EQ(arrow->Position, Vec3::Zero());
    }
}

// A retired arrow is no longer shown; it is not moved after its target any more, nor does a lost
// target keep logging once the phase is over.
TEST_F(TutorialCommandsTest, ArrowsOfACompletedPhaseAreLeftAlone) {
    TutorialPhase& phase = Phase(1);
    MarkArrow(phase, TutorialTargetType::Player, 0, 0);
    Condition(phase, TutorialConditionKind::OpenBuilding, BridgeKind, BuildingId);
    Frame();
    // Taken while the arrow is live; the entry stays in Arrows after it retires, so the reference
    // remains valid.
    TutorialArrow& arrow = *Tutorial().Arrows.at(0);
    building->IsOpen = true;
    Frame();
    ASSERT_TRUE(phase.IsCompleted);

    Vec3 retiredAt = arrow.Position;
    arrow.IsDirty = false;
    // Five units is far beyond the accuracy, since an offset of 0.2 already moves a live arrow. If
    // this one stays put, it is because it has retired.
    context->PlayerModel->Position = retiredAt + Vec3{5.0f, 0.0f, 0.0f};
    UpdateTutorialArrowsCommand(*context).Execute();
    EXPECT_EQ(arrow.Position, retiredAt);
    EXPECT_FALSE(arrow.IsDirty);
}

TEST_F(TutorialCommandsTest, AfterARestartTheTutorialGoesOnAtThePhaseThePlayerHadReached) {
    TutorialPhase& first = Phase(1);
    Condition(first, TutorialConditionKind::AchieveLevel, 0, 1);
    TutorialPhase& second = Phase(2);
    second.AddAction(1, TutorialActionKind::HighlightJoystick, TutorialTargetType::Player, 0, 0, 0.0f);
    Condition(second, TutorialConditionKind::AchieveLevel, 0, 99);
    Frame();
    ASSERT_TRUE(first.IsCompleted);
    // Puts the highlight back to off, so that finding it on after the reload shows that the
    // resumed phase switched it on.
    Tutorial().IsHighlightJoystick = false;
    second.Actions[0].IsCompleted = false; // left before the second phase began

    world.LoadScene("Game"); // the scene ends, saving, and starts again
    // The reload builds a new context. The phases, building, tree and camera fetched before belong
    // to the old scene and must not be used from here on; only context is looked up again.
    context = world.FindObjectOfType<GameContext>();
    Frame();
    ASSERT_NE(Tutorial().ActivePhase, nullptr);
    EXPECT_EQ(Tutorial().ActivePhase->Id, 2);
    EXPECT_TRUE(Tutorial().GetPhase(1)->IsCompleted);
    EXPECT_TRUE(Tutorial().IsHighlightJoystick.Value()) << "the resumed phase performs its actions";
}
