#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"

// The indexes stand in for walks over the world's whole list: each must hand out the same models
// in the same order as the walk it replaces, through registrations, removals and a restored save.
namespace {

// Trees and chests scattered over a few islands' worth of ground, one with no usable position.
void Scatter(GameResourcesModel& model, int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> ground(-120.0f, 120.0f);
    for (int i = 0; i < count; ++i) {
        const ResourceKind kind = i % 5 == 0 ? ResourceKind::ChestWood : ResourceKind::Tree;
        Vec3 position{ground(random), ground(random) * 0.05f, ground(random)};
        if (i == count / 2) {
            position.x = std::numeric_limits<float>::quiet_NaN();
        }
        model.RegisterResource(kind, i, position, Vec3{0, 0, 1}, 6, 6);
    }
}

// What the walk over every resource would find within `radius` on the ground.
std::vector<int> WalkNear(const GameResourcesModel& model, Vec3 center, float radius) {
    std::vector<int> found;
    const auto& resources = model.GetResources();
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const Vec3 p = resources[i]->Position;
        if (std::hypot(p.x - center.x, p.z - center.z) <= radius) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}

// `found` is the rule's own answer, kept from the queries before: asked about the same cells it
// must stay right, and asked about them after the list changed it must be the new list's. The
// first and the last query ask about the same place, so the next call's first one asks again
// what the last one of this call asked.
void ExpectNearMatchesWalk(GameResourcesModel& model, unsigned seed, NearModels& found) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> ground(-130.0f, 130.0f);
    constexpr int Queries = 300;
    Vec3 center{};
    for (int query = 0; query < Queries; ++query) {
        float radius = query % 3 == 0 ? 4.0f : query % 3 == 1 ? 9.5f : 0.0f;
        if (query == 0 || query == Queries - 1) {
            center = {3.0f, 0.0f, 3.0f};
            radius = 4.0f;
        } else if (query % 2 == 1) {
            // A step beside the one before: mostly the same cells.
            center = center + Vec3{0.4f, 0.0f, -0.3f};
        } else {
            center = {ground(random), 0.0f, ground(random)};
        }
        model.FindNear(center, radius, found);
        ASSERT_TRUE(std::is_sorted(found.begin(), found.end()));
        ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "a model found twice";
        for (const int expected : WalkNear(model, center, radius)) {
            ASSERT_TRUE(std::binary_search(found.begin(), found.end(), expected))
                << "resource at " << expected << " left out near " << center.x << "," << center.z;
        }
    }
}

std::vector<int> TakeAll(GameResourcesModel& model) {
    std::vector<int> taken;
    model.TakeDirty([&](int index) {
        taken.push_back(index);
        model.GetResources()[static_cast<std::size_t>(index)]->IsDirty = false;
    });
    return taken;
}

std::vector<std::uint8_t> Saved(const GameResourcesModel& model) {
    std::vector<std::uint8_t> bytes(1 << 20);
    bytes.resize(static_cast<std::size_t>(model.Serialize(bytes, 0)));
    return bytes;
}

} // namespace

TEST(ModelIndexesTest, NearFindsEveryResourceTheWalkFindsThroughRemovalsAndARestore) {
    GameResourcesModel model;
    Scatter(model, 900, 7);
    NearModels found;
    ExpectNearMatchesWalk(model, 1, found);

    // Removals shift the list's positions; registrations add to it.
    for (int id = 0; id < 900; id += 7) {
        model.UnregisterResource(id % 5 == 0 ? ResourceKind::ChestWood : ResourceKind::Tree, id);
    }
    model.RegisterResource(ResourceKind::Tree, 5000, Vec3{3, 0, 3}, Vec3{}, 6, 6);
    ExpectNearMatchesWalk(model, 2, found);

    GameResourcesModel restored;
    restored.Deserialize(Saved(model), 0);
    ASSERT_EQ(restored.GetResources().size(), model.GetResources().size());
    ExpectNearMatchesWalk(restored, 3, found);

    // The one without a position is found wherever one looks: the rule's own test decides.
    restored.FindNear(Vec3{500, 0, 500}, 2.0f, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(std::isnan(restored.GetResources()[static_cast<std::size_t>(found[0])]->Position.x));
}

TEST(ModelIndexesTest, DirtyOnesAreTakenOnceInTheListsOrder) {
    GameResourcesModel model;
    Scatter(model, 200, 11);
    const auto& resources = model.GetResources();

    // Registered models start dirty: the first pass takes all, in order, and the next none.
    std::vector<int> all(resources.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<int>(i);
    }
    EXPECT_EQ(TakeAll(model), all);
    EXPECT_TRUE(TakeAll(model).empty());

    // Flagged in any order, twice over: taken in the list's order, once.
    for (const int index : {150, 3, 77, 3, 150, 199, 0}) {
        resources[static_cast<std::size_t>(index)]->IsDirty = true;
    }
    EXPECT_EQ(TakeAll(model), (std::vector<int>{0, 3, 77, 150, 199}));

    // Flagged during the pass: one further on is taken in the same pass, as the walk would reach
    // it; one already passed waits for the next.
    resources[10]->IsDirty = true;
    resources[20]->IsDirty = true;
    std::vector<int> taken;
    model.TakeDirty([&](int index) {
        taken.push_back(index);
        resources[static_cast<std::size_t>(index)]->IsDirty = false;
        if (index == 10) {
            resources[15]->IsDirty = true;
            resources[5]->IsDirty = true;
        }
    });
    EXPECT_EQ(taken, (std::vector<int>{10, 15, 20}));
    EXPECT_EQ(TakeAll(model), (std::vector<int>{5}));

    // One left flagged (hidden, waiting for its reveal) comes back when it is flagged again.
    resources[40]->IsDirty = true;
    model.TakeDirty([](int) {});
    EXPECT_TRUE(resources[40]->IsDirty);
    EXPECT_TRUE(TakeAll(model).empty());
    resources[40]->IsDirty = true;
    EXPECT_EQ(TakeAll(model), (std::vector<int>{40}));

    // A removal renumbers the list: the flags still set are found at their new positions.
    resources[100]->IsDirty = true;
    resources[120]->IsDirty = true;
    model.UnregisterResource(resources[50]->Kind, resources[50]->Id);
    EXPECT_EQ(TakeAll(model), (std::vector<int>{99, 119}));

    // A restored save starts every resource dirty.
    GameResourcesModel restored;
    restored.Deserialize(Saved(model), 0);
    EXPECT_EQ(TakeAll(restored).size(), restored.GetResources().size());
}

TEST(ModelIndexesTest, RenewingHoldsTheTreesBelowTheirAmountInOrder) {
    GameResourcesModel model;
    Scatter(model, 60, 5);
    const auto& resources = model.GetResources();
    auto renewing = [&] {
        std::vector<int> visited;
        model.VisitRenewing([&](int index) { visited.push_back(index); });
        return visited;
    };
    EXPECT_TRUE(renewing().empty());

    // Dug out of order; a chest is no tree and never renews.
    model.DigResource(*resources[42], 2, 1.0f);
    model.DigResource(*resources[7], 1, 1.0f);
    model.DigResource(*resources[0], 3, 1.0f);
    model.DigResource(*resources[7], 1, 2.0f);
    ASSERT_EQ(resources[0]->Kind, ResourceKind::ChestWood);
    EXPECT_EQ(renewing(), (std::vector<int>{7, 42}));

    // One grown back leaves after the visit that saw it full.
    resources[7]->Amount = resources[7]->TotalAmount.Value();
    EXPECT_EQ(renewing(), (std::vector<int>{7, 42}));
    EXPECT_EQ(renewing(), (std::vector<int>{42}));

    // A save restores the trees still short, at their positions in the restored list (which
    // holds the kinds one after the other).
    model.DigResource(*resources[13], 6, 3.0f);
    GameResourcesModel restored;
    restored.Deserialize(Saved(model), 0);
    std::vector<int> visited;
    restored.VisitRenewing([&](int index) { visited.push_back(index); });
    std::vector<int> ids;
    for (const int index : visited) {
        ids.push_back(restored.GetResources()[static_cast<std::size_t>(index)]->Id);
    }
    EXPECT_EQ(ids, (std::vector<int>{13, 42}));
    EXPECT_TRUE(std::is_sorted(visited.begin(), visited.end()));
}

TEST(ModelIndexesTest, BuildingsNearAndDirtyFollowTheirList) {
    GameBuildingsModel model;
    for (int i = 0; i < 50; ++i) {
        model.RegisterBuilding(BuildingKind::Well, i, Vec3{static_cast<float>(i) * 2.0f, 0, 0}, Vec3{}, 0,
                               false, {});
    }
    NearModels found;
    model.FindNear(Vec3{20, 5, 0}, 3.0f, found);
    for (const int expected : {9, 10, 11}) {
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), expected)) << expected;
    }
    std::vector<int> taken;
    model.TakeDirty([&](int index) {
        taken.push_back(index);
        model.GetBuildings()[static_cast<std::size_t>(index)]->IsDirty = false;
    });
    EXPECT_EQ(taken.size(), 50u);
    EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
}
