/*
 * Checks how islands, buildings and trees appear as the game opens up, and how a felled tree goes.
 * The tests open buildings by command or edit a record, step the world and compare the scene's
 * objects and colliders with the records. Each effect that takes time is tested with drawing on;
 * without it, reveals are complete at once. A building can be visible before it is open, and
 * several checks turn on that difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "avatar/VirtualCameraController.h"
#include "engine/fx/Effects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "gameplay/OpenBuildingCommand.h"
#include "scene/BuildingSceneEntriesGroup.h"
#include "scene/IslandSceneEntry.h"
#include "scene/ResourceSceneEntriesGroup.h"
#include "scene/SceneShapes.h"
#include "scene/ShippedGame.h"
#include "scene/TreeSceneEntry.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceKind.h"
#include "world/ResourceModel.h"

namespace {

// The shipped game after its first frames: the tutorial has opened the main island, everything
// further along the chain is still hidden.
class RevealRulesTest : public ShippedGame {
protected:
    // Searches from the world's roots with inactive objects included; otherwise the hidden
    // entries, which matter most here, would be missed.
    template <typename Entry> std::vector<Entry*> EntriesInScene() {
        std::vector<Entry*> entries;
        for (const auto& root : world.Roots()) {
            root->GetComponentsInChildren(entries, true);
        }
        return entries;
    }

    // Every building and resource entry of the scene against its record; counts the hidden records.
    int ExpectOnlyShownRecordsActive() {
        int hidden = 0;
        for (const BuildingSceneEntry* entry : EntriesInScene<BuildingSceneEntry>()) {
            const BuildingModel* building =
                context->BuildingsModel->GetBuilding(static_cast<BuildingKind>(entry->Kind()), entry->Id());
            // Reported with ADD_FAILURE because the fatal assertions return without a value and
            // cannot be used in a function that returns int. The walk goes on with the next entry.
            if (!building) {
                ADD_FAILURE() << "no record for " << entry->Object().Name();
                continue;
            }
            const bool shown = building->IsVisible || building->IsOpen;
            // Buildings are checked both ways: shown ones must be active and hidden ones inactive.
            // Resources below are checked only while hidden.
            EXPECT_EQ(entry->Object().IsActiveInHierarchy(), shown) << entry->Object().Name();
            hidden += shown ? 0 : 1;
        }
        for (const ResourceSceneEntry* entry : EntriesInScene<ResourceSceneEntry>()) {
            const ResourceModel* resource =
                context->ResourcesModel->GetResource(static_cast<ResourceKind>(entry->Kind()), entry->Id());
            if (!resource) {
                ADD_FAILURE() << "no record for " << entry->Object().Name();
                continue;
            }
            if (!resource->IsVisible) {
                EXPECT_FALSE(entry->Object().IsActiveInHierarchy()) << entry->Object().Name();
                EXPECT_FALSE(Collides(entry->Object())) << entry->Object().Name();
                ++hidden;
            }
        }
        return hidden;
    }

    // Starts at each collider and climbs through its parents, so a collider on a child counts for
    // the object above it.
    bool Collides(const engine::GameObject& object) const {
        const auto colliders = engine::Physics::Colliders(world);
        return std::any_of(colliders.begin(), colliders.end(), [&](const engine::BoxCollider* collider) {
            for (const engine::GameObject* o = &collider->GetGameObject(); o; o = o->Parent()) {
                if (o == &object) {
                    return true;
                }
            }
            return false;
        });
    }

    // All fields of the shared command are set anew, as it keeps the values of the last run. The
    // step lets the scene follow the records.
    void Open(BuildingKind kind, int id) {
        OpenBuildingCommand& open = *context->OpenBuildingCommand;
        open.Kind = kind;
        open.Id = id;
        open.IsAddExperience = false;
        open.Execute();
        Step();
    }

    // Looks the entry up on each call, so a test can ask again after every change.
    TreeSceneEntry& Tree(int id) {
        auto* tree = dynamic_cast<TreeSceneEntry*>(
            context->ResourceSceneEntriesGroup->GetEntry(static_cast<int>(ResourceKind::Tree), id));
        EXPECT_NE(tree, nullptr);
        return *tree;
    }
};

TEST_F(RevealRulesTest, NothingHiddenIsActiveAndWhatARuleRevealsComesUpWithItsCollider) {
    Step(2);
    // The count also shows that the helper had hidden records to check and did not pass on an
    // empty scene.
    EXPECT_GT(ExpectOnlyShownRecordsActive(), 40) << "the islands further on start hidden";
    // Tree-7 grows on Island-2, which the first bridge reveals and arriving there opens.
    EXPECT_FALSE(Tree(7).Object().IsActiveInHierarchy());

    Open(BuildingKind::Bridge, 1);
    const BuildingSceneEntry* island =
        context->BuildingSceneEntriesGroup->GetEntry(static_cast<int>(BuildingKind::Island), 2);
    ASSERT_NE(island, nullptr);
    EXPECT_TRUE(island->Object().IsActiveInHierarchy());
    // The bridge makes the island visible but does not open it, so its ground appears while its
    // trees wait.
    EXPECT_FALSE(Tree(7).Object().IsActiveInHierarchy());

    Open(BuildingKind::Island, 2);
    EXPECT_TRUE(Tree(7).Object().IsActiveInHierarchy());
    EXPECT_TRUE(Collides(Tree(7).Object())) << "a full tree is in the way again";
    ExpectOnlyShownRecordsActive();
}

TEST_F(RevealRulesTest, ARevealedTreePopsUpWhereItIsDrawnWithoutGrowingItsCollider) {
    engine::Effects::Of(world).SetDrawn(true);
    Step(2);
    Open(BuildingKind::Island, 2);
    TreeSceneEntry& tree = Tree(7);
    engine::GameObject* look = tree.Object().Find("Look");
    ASSERT_NE(look, nullptr);
    // Open has already run one frame, so the pop is under way but still below half size. Only the
    // Look child is scaled; the entry's own object, checked next, is not.
    EXPECT_LT(look->GetTransform().LocalScale().y, 0.5f) << "starts small";
    EXPECT_FLOAT_EQ(tree.GetTransform().LocalScale().y, 1.0f) << "the collider's object keeps its size";
    Step(30);
    EXPECT_NEAR(look->GetTransform().LocalScale().y, 1.0f, 1e-4f) << "and ends at its own size";
}

TEST_F(RevealRulesTest, AHeadlessRevealDoesNotPop) {
    Step(2);
    Open(BuildingKind::Island, 2);
    // Drawing was never turned on here, so the look has its full size after the single frame that
    // Open runs.
    EXPECT_FLOAT_EQ(Tree(7).Object().Find("Look")->GetTransform().LocalScale().y, 1.0f);
}

TEST_F(RevealRulesTest, ARevealedIslandRisesFromTheSeaOnceTheCameraLooksAndGivesNoFloorUntilItOpens) {
    engine::Effects::Of(world).SetDrawn(true);
    Step(2);
    Open(BuildingKind::Bridge, 1);
    // The group hands out building entries; the cast reaches the island's own members and gives
    // null for another type.
    auto* island = dynamic_cast<IslandSceneEntry*>(
        context->BuildingSceneEntriesGroup->GetEntry(static_cast<int>(BuildingKind::Island), 2));
    ASSERT_NE(island, nullptr);
    ASSERT_NE(island->Ground(), nullptr);
    EXPECT_FALSE(Collides(*island->Ground())) << "a closed island shows its ground and gives no floor";
    // The camera still looks at the avatar in the middle of Island-1: the new island waits.
    Step(10);
    EXPECT_TRUE(island->IsEmerging());
    // The ground's block stands FloorThickness deep below the floor's top, at rest.
    const float rest = SceneShapes::FloorTop - SceneShapes::FloorThickness;
    EXPECT_LT(island->Ground()->GetTransform().Position().y, rest - 2.0f);

    // Turning the camera to the new island is what starts the rise; opening the bridge alone did
    // not.
    context->VirtualCamera()->FocusOnPoint({17.0f, 0.0f, 0.0f}, 3.0f);
    // Checked partway and again 30 frames later, so that both the start of the rise and its end at
    // the resting height are seen.
    Step(12);
    const float rising = island->Ground()->GetTransform().Position().y;
    EXPECT_GT(rising, rest - 2.0f) << "in view, it comes up";
    Step(30);
    EXPECT_FALSE(island->IsEmerging());
    EXPECT_NEAR(island->Ground()->GetTransform().Position().y, rest, 0.01f);
}

TEST_F(RevealRulesTest, AHeadlessRevealedIslandIsThereAtOnce) {
    Step(2);
    Open(BuildingKind::Bridge, 1);
    auto* island = dynamic_cast<IslandSceneEntry*>(
        context->BuildingSceneEntriesGroup->GetEntry(static_cast<int>(BuildingKind::Island), 2));
    ASSERT_NE(island, nullptr);
    EXPECT_FALSE(island->IsEmerging());
    // No camera move is needed here: the ground already lies at its resting height after the one
    // frame that Open runs.
    EXPECT_NEAR(island->Ground()->GetTransform().Position().y,
                SceneShapes::FloorTop - SceneShapes::FloorThickness, 0.01f);
}

TEST_F(RevealRulesTest, AFelledTreeTopplesOutOfTheWayAndHoldsTheCameraWhileItFalls) {
    engine::Effects::Of(world).SetDrawn(true);
    Step(2);
    TreeSceneEntry& tree = Tree(1);
    ResourceModel& model = *context->ResourcesModel->GetResource(ResourceKind::Tree, 1);
    model.Amount = 0;
    // The record is edited directly rather than through a chopping command, so the test raises the
    // change flag itself.
    model.IsDirty = true;
    Step();
    EXPECT_TRUE(tree.IsFalling());
    EXPECT_FALSE(Collides(tree.Object())) << "the avatar walks through a falling tree";
    // The last grade is the crown that stays visible during the fall, although the record already
    // holds no wood.
    engine::GameObject* top = tree.GetParts().grades.back();
    EXPECT_TRUE(top->IsActiveSelf()) << "its crown is still there, going over";
    // Only half the fall is asked for, which leaves room for the frame already stepped and for a
    // hold that ends a little before the fall does.
    EXPECT_GT(context->VirtualCamera()->FocusHeldUntil(),
              world.Time().time + TreeSceneEntry::FallDuration * 0.5f);
    Step(12);
    EXPECT_FALSE(top->GetTransform().LocalRotation() == Quat::Identity()) << "tipping";
    Step(20);
    EXPECT_FALSE(tree.IsFalling());
    // After the fall every grade must be hidden and upright again. A rotation left over would make
    // the tree grow back lying on its side.
    for (const engine::GameObject* grade : tree.GetParts().grades) {
        EXPECT_FALSE(grade->IsActiveSelf());
        EXPECT_EQ(grade->GetTransform().LocalRotation(), Quat::Identity())
            << "it stands up again when it grows";
    }
}

} // namespace
