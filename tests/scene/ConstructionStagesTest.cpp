/*
 * Checks how the paid part of a price turns into the stage a construction site shows. The first
 * test calls the share calculation directly on a table of costs. The fixture then builds a small
 * building with four stages, and its tests send costs through the building's progress update and
 * read back which stage object is active.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/World.h"
#include "scene/BuildingSceneEntry.h"
#include "scene/ConstructionStages.h"
#include "world/ResourceModel.h"

using engine::GameObject;

namespace {

// Each triple is kind, paid amount and price, in that order.
std::vector<std::unique_ptr<ResourceModel>> Costs(std::initializer_list<std::array<int, 3>> costs) {
    std::vector<std::unique_ptr<ResourceModel>> out;
    for (const auto& [kind, paid, price] : costs) {
        out.push_back(
            std::make_unique<ResourceModel>(static_cast<ResourceKind>(kind), 0, Vec3{}, Vec3{}, paid, price));
    }
    return out;
}

constexpr int Wood = static_cast<int>(ResourceKind::Wood);
constexpr int Coins = static_cast<int>(ResourceKind::Coins);

TEST(ConstructionStages, ThePaidShareCountsWoodAndCoinsTogether) {
    struct Case {
        const char* what;
        std::vector<std::unique_ptr<ResourceModel>> costs;
        float share;
    };
    // Sums are divided, not shares averaged: 100 of 300 wood and 50 of 100 coins give 150 / 400 =
    // 0.375, where an average would give about 0.417.
    Case cases[] = {
        {"nothing paid", Costs({{Wood, 0, 40}}), 0.0f},
        {"half the wood", Costs({{Wood, 20, 40}}), 0.5f},
        {"wood paid, coins not", Costs({{Wood, 200, 200}, {Coins, 0, 200}}), 0.5f},
        {"some of each", Costs({{Wood, 100, 300}, {Coins, 50, 100}}), 0.375f},
        {"more paid than the price", Costs({{Wood, 90, 40}}), 1.0f},
        {"a price of nothing", Costs({}), 1.0f},
        {"other kinds do not count", Costs({{Wood, 10, 40}, {static_cast<int>(ResourceKind::Tree), 0, 500}}),
         0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ConstructionStages::PaidShare(c.costs), c.share) << c.what;
    }
}

class ConstructionSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = world.CreateObject("Building");
        // Kept inactive until Configure has handed over the looks, so the building is complete
        // when it comes to life.
        root.SetActive(false);
        building = &root.AddComponent<BuildingSceneEntry>();
        GameObject& site = world.CreateObject("InProgressState", &root);
        std::vector<GameObject*> stages;
        for (int i = 0; i < 4; ++i) {
            stages.push_back(&world.CreateObject("Stage", &site));
        }
        BuildingSceneEntry::Looks looks{&site, &world.CreateObject("ReadyState", &root), nullptr};
        looks.constructionStages = &site.AddComponent<ConstructionStages>();
        looks.constructionStages->SetStages(stages);
        building->Configure(3, 1, looks);
        root.SetActive(true);
    }
    // Gives -1 when no stage is active. A second active stage fails the test here, so callers need
    // only compare the index.
    int ShownStage() const {
        int shown = -1;
        const auto& stages = building->GetLooks().constructionStages->Stages();
        for (std::size_t i = 0; i < stages.size(); ++i) {
            if (stages[i]->IsActiveSelf()) {
                EXPECT_EQ(shown, -1) << "two stages show";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }

    engine::World world;
    BuildingSceneEntry* building = nullptr;
};

TEST_F(ConstructionSiteTest, TheSiteFillsUpAsTheBuildingIsPaid) {
    // The expected index is the share times four, rounded down and held at 3: 25 of 40 gives 2.5,
    // so stage 2. The last pair drops from 40 back to 12, so stages must also be able to go down.
    const std::pair<int, int> cases[] = {{0, 0},  {9, 0},  {10, 1}, {25, 2},
                                         {30, 3}, {39, 3}, {40, 3}, {12, 1}};
    for (const auto& [paid, stage] : cases) {
        building->UpdateProgressIndicator(0, true, false, false, Costs({{Wood, paid, 40}}));
        EXPECT_EQ(ShownStage(), stage) << paid << " of 40 wood paid";
    }
}

TEST_F(ConstructionSiteTest, ABuildingLockedByLevelStillShowsWhatWasPaid) {
    building->UpdateProgressIndicator(5, false, false, false, Costs({{Wood, 30, 40}}));
    EXPECT_EQ(ShownStage(), 3);
}

} // namespace
