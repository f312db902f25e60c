/*
 * Pins the byte layout, payment rule, activation wait and change notices of buildings and
 * resources. A record is written into a buffer and read back into another object, so a field
 * counts as stored when it survives that trip. Fields left out of the record are checked too,
 * since they must come back in their starting state or stay as they were. Resources serve here
 * both as a building's costs, holding paid and total amounts, and as diggable trees.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Delegate.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"

namespace {
// Builds the pairs into a vector by hand because unique_ptr cannot be copied out of an initializer
// list. Every cost is Wood, so a test that needs another kind changes it afterwards.
std::vector<std::unique_ptr<ResourceModel>> Costs(std::initializer_list<std::pair<int, int>> paidAndPrice) {
    std::vector<std::unique_ptr<ResourceModel>> costs;
    for (auto [paid, price] : paidAndPrice) {
        costs.push_back(std::make_unique<ResourceModel>(ResourceKind::Wood, 0, Vec3{}, Vec3{}, paid, price));
    }
    return costs;
}
} // namespace

TEST(BuildingModelTest, BareBuildingIs51BytesAndPaid) {
    BuildingModel building(BuildingKind::Island, 3, Vec3{}, Vec3{}, 0, false, {});
    std::vector<std::uint8_t> buffer(64, 0);
    EXPECT_EQ(building.Serialize(buffer, 0), 51);
    // With no costs there is nothing left unpaid, so an empty list counts as paid.
    EXPECT_TRUE(building.IsAllPaid());
}

TEST(BuildingModelTest, PaidOnlyWhenEveryCostReachesItsPrice) {
    // One complete cost does not make up for another: 4 of 5 keeps the building unpaid.
    EXPECT_FALSE(
        BuildingModel(BuildingKind::Well, 1, {}, {}, 0, false, Costs({{10, 10}, {4, 5}})).IsAllPaid());
    // Overpaying, 7 for a price of 5, still counts as paid.
    EXPECT_TRUE(
        BuildingModel(BuildingKind::Well, 1, {}, {}, 0, false, Costs({{10, 10}, {7, 5}})).IsAllPaid());
}

TEST(BuildingModelTest, OnlyTheUpgradeShopWaitsBetweenActivations) {
    BuildingModel shop(BuildingKind::UpgradeShop, 1, {}, {}, 0, false, {});
    EXPECT_TRUE(shop.IsTimeToActivate(0.0f));
    shop.Activate(10.0f);
    // The wait is five seconds and the end is exclusive: 10 + 5 = 15 is still refused.
    EXPECT_FALSE(shop.IsTimeToActivate(15.0f));
    EXPECT_TRUE(shop.IsTimeToActivate(15.01f));

    BuildingModel sawmill(BuildingKind::Sawmill, 1, {}, {}, 0, false, {});
    sawmill.Activate(10.0f);
    // Without a wait the comparison is still strict, so a second activation at the same time is
    // refused.
    EXPECT_FALSE(sawmill.IsTimeToActivate(10.0f));
    EXPECT_TRUE(sawmill.IsTimeToActivate(10.001f));
}

TEST(BuildingModelTest, RoundTripKeepsEveryStoredFieldAndStartsDirty) {
    GameBuildingsModel group;
    BuildingModel& building = group.RegisterBuilding(BuildingKind::Bridge, 7, Vec3{1.5f, -2, 3},
                                                     Vec3{0, 0, -1}, 4, true, Costs({{3, 10}, {0, 25}}));
    building.Costs[1]->Kind = ResourceKind::Coins;
    building.AddChildBuilding(BuildingKind::Island, 2);
    building.AddChildResource(ResourceKind::Tree, 11);
    building.AddChildResource(ResourceKind::Tree, 12);
    building.AddChildResource(ResourceKind::ChestWood, 1);
    building.IsOpen = true;
    building.IsVisible = true;
    // Clean and activated at 3 s here, yet the restored building is dirty and ready at 0 s, so
    // neither state can come from the record.
    building.IsDirty = false;
    building.Activate(3.0f);

    std::vector<std::uint8_t> buffer(400, 0);
    // 51 bytes for the bare building, 2 * 41 for the costs and 4 * 8 for the child links make 165.
    EXPECT_EQ(building.Serialize(buffer, 0), 165);
    // IsVisible is the last byte, after the lists.
    EXPECT_EQ(buffer[164], 1);

    BuildingModel restored;
    // This link must be gone after loading, because Deserialize replaces the lists instead of
    // adding to them.
    restored.AddChildBuilding(BuildingKind::Well, 99);
    EXPECT_EQ(restored.Deserialize(buffer, 0), 165);
    EXPECT_EQ(restored.Kind, BuildingKind::Bridge);
    EXPECT_EQ(restored.Id, 7);
    EXPECT_EQ(restored.Position, (Vec3{1.5f, -2, 3}));
    EXPECT_EQ(restored.Forward, (Vec3{0, 0, -1}));
    EXPECT_EQ(restored.LevelRequirement, 4);
    EXPECT_TRUE(restored.IsAllowedToOpenForAds);
    EXPECT_TRUE(restored.IsOpen);
    EXPECT_TRUE(restored.IsVisible);
    ASSERT_EQ(restored.Costs.size(), 2u);
    EXPECT_EQ(restored.Costs[0]->Amount.Value(), 3);
    EXPECT_EQ(restored.Costs[1]->Kind, ResourceKind::Coins);
    EXPECT_EQ(restored.Costs[1]->TotalAmount.Value(), 25);
    ASSERT_EQ(restored.ChildBuildings.size(), 1u);
    EXPECT_TRUE(restored.IsChildBuildingExists(BuildingKind::Island, 2));
    EXPECT_FALSE(restored.IsChildBuildingExists(BuildingKind::Well, 99));
    EXPECT_TRUE(restored.IsChildResourceExists(ResourceKind::ChestWood, 1));
    // Kind and id must match together: id 1 exists, but for ChestWood.
    EXPECT_FALSE(restored.IsChildResourceExists(ResourceKind::Tree, 1));
    EXPECT_EQ(restored.ChildResources.size(), 3u);
    EXPECT_TRUE(restored.IsDirty);
    EXPECT_TRUE(restored.IsTimeToActivate(0.0f));
}

TEST(ResourceModelTest, RecordIs41BytesAndStartsWithTheKind) {
    ResourceModel tree(ResourceKind::Tree, 4, Vec3{1, 2, 3}, Vec3{0, 0, 1}, 5, 10);
    tree.IsVisible = true;
    std::vector<std::uint8_t> buffer(41, 0);
    EXPECT_EQ(tree.Serialize(buffer, 0), 41);
    // The kind is a four-byte integer with the highest byte first.
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 4),
              (std::vector<std::uint8_t>{0, 0, 0, 2}));

    ResourceModel restored;
    restored.IsDirty = false;
    restored.LastModifyTime = 3.0f;
    std::vector<int> heard;
    auto listener = [&heard](int value) {
        heard.push_back(value);
    };
    restored.Amount.Subscribe(engine::Delegate<void(int)>::FromCallable(&listener));
    EXPECT_EQ(restored.Deserialize(buffer, 0), 41);
    // Loading assigns the existing Amount, so its subscribers survive and hear the stored value
    // once.
    EXPECT_EQ(heard, (std::vector<int>{5}));
    EXPECT_EQ(restored.TotalAmount.Value(), 10);
    EXPECT_TRUE(restored.IsVisible);
    EXPECT_EQ(restored.Position, (Vec3{1, 2, 3}));
    // Restoring does not touch what is not stored.
    EXPECT_FALSE(restored.IsDirty);
    EXPECT_FLOAT_EQ(restored.RenewResourceCouldown, 8.0f);
    EXPECT_TRUE(ResourceModel().IsDirty);
}

TEST(ResourceModelTest, DiggingPastZeroTellsTheNegativeValueThenZero) {
    GameResourcesModel group;
    ResourceModel& tree = group.RegisterResource(ResourceKind::Tree, 1, {}, {}, 3, 10);
    tree.IsDirty = false;
    std::vector<int> heard;
    auto listener = [&heard](int value) {
        heard.push_back(value);
    };
    tree.Amount.Subscribe(engine::Delegate<void(int)>::FromCallable(&listener));

    group.DigResource(tree, 2, 4.5f);
    group.DigResource(tree, 5, 6.0f);
    // 3 - 2 = 1, then 1 - 5 = -4, which is published before the correction to 0. A listener must
    // therefore cope with a negative amount.
    EXPECT_EQ(heard, (std::vector<int>{1, -4, 0}));
    EXPECT_EQ(tree.Amount.Value(), 0);
    EXPECT_FLOAT_EQ(tree.LastModifyTime, 6.0f);
    EXPECT_TRUE(tree.IsDirty);
}
