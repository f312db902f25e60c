/*
 * Exercises a resource group that finds models by kind and id, lists them in registration order
 * and also lists them per kind. Serialize writes a kind count, then for each kind its number, a
 * model count and the models. Loading replaces the group's content and rebuilds the overall list
 * from that grouped layout, so its order can change. Input that cannot be loaded throws GameError
 * and leaves the existing models in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/GameResourcesModel.h"

namespace {
std::vector<int> Ids(const std::vector<ResourceModel*>& models) {
    std::vector<int> ids;
    for (const ResourceModel* model : models) {
        ids.push_back(model->Id);
    }
    return ids;
}

// The last two arguments, 4 and 10, are what the round-trip test reads back as Amount and
// TotalAmount.
ResourceModel& Register(GameResourcesModel& group, ResourceKind kind, int id) {
    return group.RegisterResource(kind, id, Vec3{1, 2, 3}, Vec3{0, 0, 1}, 4, 10);
}
} // namespace

TEST(KindGroupModelTest, EmptyGroupIsFourZeroBytesAndReadsBackEmpty) {
    GameResourcesModel group;
    // The non-zero fill proves that Serialize writes the four zero bytes itself.
    std::vector<std::uint8_t> buffer(16, 0xAA);
    EXPECT_EQ(group.Serialize(buffer, 0), 4);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 4),
              (std::vector<std::uint8_t>{0, 0, 0, 0}));

    // A model is registered first so that the empty load has something to clear.
    Register(group, ResourceKind::Tree, 1);
    EXPECT_EQ(group.Deserialize(std::vector<std::uint8_t>{0, 0, 0, 0}, 0), 4);
    EXPECT_TRUE(group.GetResources().empty());
    EXPECT_EQ(group.GetResourcesByKind(ResourceKind::Tree), nullptr);
}

TEST(KindGroupModelTest, KindsAreStoredInFirstRegistrationOrderAndRestoredGroupedByKind) {
    GameResourcesModel group;
    Register(group, ResourceKind::Coins, 5);
    Register(group, ResourceKind::Wood, 2);
    Register(group, ResourceKind::Coins, 3);
    EXPECT_EQ(Ids(group.GetResources()), (std::vector<int>{5, 2, 3}));
    EXPECT_EQ(group.GetResourcesByKind(ResourceKind::Tree), nullptr);

    std::vector<std::uint8_t> buffer(512, 0);
    int written = group.Serialize(buffer, 0);
    // K, then kind 1 with 2 models, then kind 0 with 1 model; each model is its id and 41 bytes.
    EXPECT_EQ(written, 4 + (8 + 2 * 45) + (8 + 45));
    // Integers are stored high byte first, so a small value shows in the last of its four bytes:
    // the kind at 4 to 7, the model count at 8 to 11, the first id at 12 to 15.
    EXPECT_EQ(buffer[7], 1);  // the first kind is Coins
    EXPECT_EQ(buffer[11], 2); // with two models
    EXPECT_EQ(buffer[15], 5); // the first registered under id 5

    GameResourcesModel restored;
    EXPECT_EQ(restored.Deserialize(buffer, 0), written);
    // Registration order 5, 2, 3 becomes 5, 3, 2, because both Coins models are stored before the
    // Wood one.
    EXPECT_EQ(Ids(restored.GetResources()), (std::vector<int>{5, 3, 2}));
    EXPECT_EQ(Ids(*restored.GetResourcesByKind(ResourceKind::Coins)), (std::vector<int>{5, 3}));
    ResourceModel* model = restored.GetResource(ResourceKind::Coins, 3);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Amount.Value(), 4);
    EXPECT_EQ(model->TotalAmount.Value(), 10);

    Register(restored, ResourceKind::Tree, 9);
    EXPECT_EQ(Ids(restored.GetResources()), (std::vector<int>{5, 3, 2, 9}));
}

TEST(KindGroupModelTest, DuplicatePairIsRefusedAndChangesNothing) {
    GameResourcesModel group;
    ResourceModel& first = Register(group, ResourceKind::Tree, 1);
    EXPECT_THROW(Register(group, ResourceKind::Tree, 1), GameError);
    EXPECT_EQ(group.GetResources().size(), 1u);
    EXPECT_EQ(group.GetResource(ResourceKind::Tree, 1), &first);
    // The same id under another kind is another key.
    Register(group, ResourceKind::ChestWood, 1);
    EXPECT_EQ(group.GetResources().size(), 2u);
}

TEST(KindGroupModelTest, UnregisterRemovesFromEveryIndexAndKeepsTheKindsList) {
    GameResourcesModel group;
    Register(group, ResourceKind::Tree, 1);
    Register(group, ResourceKind::Tree, 2);
    group.UnregisterResource(ResourceKind::Tree, 1);
    // Neither an unknown id nor a kind that was never registered throws, and both leave the group
    // unchanged.
    group.UnregisterResource(ResourceKind::Tree, 7);
    group.UnregisterResource(ResourceKind::Wood, 1);
    EXPECT_FALSE(group.IsResourceAvailable(ResourceKind::Tree, 1));
    EXPECT_EQ(Ids(group.GetResources()), (std::vector<int>{2}));
    group.UnregisterResource(ResourceKind::Tree, 2);
    // A kind that has lost its last model keeps an empty list, whereas one never registered gives
    // null, so callers have to handle both.
    ASSERT_NE(group.GetResourcesByKind(ResourceKind::Tree), nullptr);
    EXPECT_TRUE(group.GetResourcesByKind(ResourceKind::Tree)->empty());
}

TEST(KindGroupModelTest, BadRecordsFailAndLeaveTheGroupAsItWas) {
    GameResourcesModel source;
    Register(source, ResourceKind::Tree, 1);
    // The size is exact, so dropping one byte cuts into the last model's data instead of unused
    // padding.
    std::vector<std::uint8_t> good(4 + 8 + 45, 0);
    source.Serialize(good, 0);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> hugeKinds{0x7F, 0xFF, 0xFF, 0xFF};
    std::vector<std::uint8_t> negativeKinds{0xFF, 0xFF, 0xFF, 0xFF};
    // One kind claims 0x40000000 models with no bytes behind them. At 45 bytes each, the total
    // would not fit in 32 bits.
    std::vector<std::uint8_t> hugeModels{0, 0, 0, 1, 0, 0, 0, 2, 0x40, 0, 0, 0};
    // The same kind twice, each with no models.
    std::vector<std::uint8_t> twiceKind{0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0};
    // One kind holding the same id twice.
    std::vector<std::uint8_t> twiceId{0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 2};
    for (int i = 0; i < 2; ++i) {
        // Skipping 12 bytes leaves out the kind count, kind and model count, so only the 45-byte
        // model is appended. Two copies match the declared count of 2, which leaves the repeated
        // id as the reason to fail.
        twiceId.insert(twiceId.end(), good.begin() + 12, good.end());
    }
    for (const Case& c : {Case{"truncated", truncated}, Case{"huge kind count", hugeKinds},
                          Case{"negative kind count", negativeKinds}, Case{"huge model count", hugeModels},
                          Case{"kind twice", twiceKind}, Case{"id twice", twiceId}}) {
        GameResourcesModel group;
        // Model 42 is in none of the inputs, so finding it alone afterwards shows that the failed
        // load neither cleared the group nor added part of the record.
        Register(group, ResourceKind::Wood, 42);
        EXPECT_THROW(group.Deserialize(c.bytes, 0), GameError) << c.name;
        EXPECT_EQ(Ids(group.GetResources()), (std::vector<int>{42})) << c.name;
    }
}
