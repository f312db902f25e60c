/*
 * Checks how a configuration is merged into the live models of the game scene, and when it is
 * refused. Each test gets its own world with a loaded game scene, starts from a small sample
 * configuration, often changed, applies it and looks at the models and the log. A restart is
 * imitated by serializing the resource, building and tutorial models, loading the scene anew and
 * reading them back. That replaces the context, so pointers taken before it must be fetched again.
 * The last test goes through the packaged document instead of handing the configuration over
 * directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "DocumentKinds.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "models/GameOffersModel.h"
#include "models/GameTutorialModel.h"
#include "models/GameUpgradesModel.h"
#include "models/TutorialKinds.h"
#include "models/TutorialPhase.h"
#include "models/UpgradeTable.h"
#include "persistence/GameConfig.h"
#include "persistence/GameConfigCheck.h"
#include "persistence/GameConfigDocument.h"
#include "persistence/GameProgressModels.h"
#include "persistence/LoadGameConfigCommand.h"
#include "persistence/SaveGameProgressCommand.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceKind.h"
#include "world/ResourceModel.h"

namespace fs = std::filesystem;

namespace {

using namespace document_kinds;

// Island 1 with a tree, a chest and a bridge to island 2; the bridge costs wood and coins.
GameConfig FirstWorld() {
    GameConfig config;
    // Tests change these records by index: Resources[0] is the tree, Buildings[1] the bridge,
    // whose Costs[0] is wood and Costs[1] coins. Keep the order when adding records.
    config.Resources = {{1, Tree, 10, {2, 0, 3}, {0, 0, 1}}, {1, Chest, 9, {-2, 0, 1}, {1, 0, 0}}};
    config.Buildings = {
        {1, Island, {0, 0, 0}, {0, 0, 1}, 0, false, {}},
        {1, Bridge, {6, 0, 0}, {1, 0, 0}, 2, true, {{0, Wood, 30, {}, {}}, {0, Coins, 5, {}, {}}}},
        {2, Island, {12, 0, 0}, {0, 0, 1}, 0, false, {}}};
    // The kinds are raw numbers, as in the document. Action kind 0 arrives in the model as
    // MarkArrow and kind 3 as Open; target type 1 arrives as Resource.
    TutorialPhaseConfig first{1, {{1, 0, 1, Tree, 1, 0.0f}}, {{1, 0, Tree, 1, false}}};
    TutorialPhaseConfig second{2, {{1, 3, 0, Bridge, 1, 0.0f}}, {}};
    config.TutorialPhases = {first, second};
    // A pairing reads: child list, origin kind and id, paired kind and id. Together they form a
    // chain from island 1 over the bridge to island 2.
    config.PairedConfigs = {{ToResource, Island, 1, Tree, 1},
                            {ToResource, Island, 1, Chest, 1},
                            {ToBuilding, Island, 1, Bridge, 1},
                            {ToBuilding, Bridge, 1, Island, 2}};
    return config;
}

// Gives each test a fresh world and a scratch directory. The context belongs to the scene that is
// loaded, so whoever loads a scene must look it up again.
class LoadGameConfigCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. Removing the
        // directory first clears what an aborted run with the same id may have left.
        _dir = fs::temp_directory_path() / ("ti-load-config-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        // Both directories are set before the scene is loaded, so the game context starts with
        // them already in place.
        world.Get<engine::Platform>().SetDataDirectory(_dir / "data");
        world.Get<engine::Platform>().SetContentDirectory(_dir / "content");
        // The callback builds a new object with a new GameContext on every load of the scene,
        // which is what makes Restart and the per-case reloads start from fresh models.
        world.RegisterScene("Game",
                            [](engine::World& w) { w.CreateObject("Game").AddComponent<GameContext>(); });
        world.LoadScene("Game");
        context = world.FindObjectOfType<GameContext>();
    }
    void TearDown() override {
        // The world is shut down first, while its directories still exist.
        world.Shutdown();
        fs::remove_all(_dir);
    }

    // Saves the world models and reads them into the models of a fresh game scene, as a restart does.
    void Restart() {
        // The models are written before LoadScene replaces the context that holds them, and read
        // at the same offset 0. Offers and upgrades are not carried over: after a restart they
        // have their start values.
        std::vector<std::uint8_t> resources(4096), buildings(4096), tutorial(4096);
        context->ResourcesModel->Serialize(resources, 0);
        context->BuildingsModel->Serialize(buildings, 0);
        context->TutorialModel->Serialize(tutorial, 0);
        world.LoadScene("Game");
        // The old pointer refers to the replaced scene, so the context must be looked up before
        // the models are read back.
        context = world.FindObjectOfType<GameContext>();
        context->ResourcesModel->Deserialize(resources, 0);
        context->BuildingsModel->Deserialize(buildings, 0);
        context->TutorialModel->Deserialize(tutorial, 0);
    }

    fs::path _dir;
    engine::World world;
    // Not owned: the world holds the object. Set again after every scene load.
    GameContext* context = nullptr;
};

TEST_F(LoadGameConfigCommandTest, AFirstRunBuildsTheWholeWorldFullClosedAndHidden) {
    // Apply takes the configuration directly, so no document file is needed here.
    context->LoadGameConfigCommand->Apply(FirstWorld());

    ResourceModel* tree = context->ResourcesModel->GetResource(ResourceKind::Tree, 1);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Amount.Value(), 10);
    // A new resource starts full: its amount and its total both come from the single amount in the
    // document.
    EXPECT_EQ(tree->TotalAmount.Value(), 10);
    EXPECT_EQ(tree->Position, (Vec3{2, 0, 3}));
    EXPECT_FALSE(tree->IsVisible);
    EXPECT_EQ(context->ResourcesModel->GetResources().size(), 2u);

    BuildingModel* bridge = context->BuildingsModel->GetBuilding(BuildingKind::Bridge, 1);
    ASSERT_NE(bridge, nullptr);
    EXPECT_FALSE(bridge->IsOpen);
    EXPECT_FALSE(bridge->IsVisible);
    EXPECT_EQ(bridge->LevelRequirement, 2);
    EXPECT_TRUE(bridge->IsAllowedToOpenForAds);
    ASSERT_EQ(bridge->Costs.size(), 2u);
    EXPECT_EQ(bridge->Costs[0]->Kind, ResourceKind::Wood);
    // Costs count the other way round from resources: Amount is what has been paid, starting at 0,
    // and TotalAmount is the price from the document.
    EXPECT_EQ(bridge->Costs[0]->Amount.Value(), 0) << "nothing paid yet";
    EXPECT_EQ(bridge->Costs[0]->TotalAmount.Value(), 30);
    EXPECT_EQ(bridge->Costs[1]->Kind, ResourceKind::Coins);
    EXPECT_EQ(bridge->Costs[1]->TotalAmount.Value(), 5);
    EXPECT_TRUE(context->BuildingsModel->GetBuilding(BuildingKind::Island, 1)->Costs.empty());

    BuildingModel* island = context->BuildingsModel->GetBuilding(BuildingKind::Island, 1);
    EXPECT_TRUE(island->IsChildResourceExists(ResourceKind::Tree, 1));
    // The document's Chest number arrives as ResourceKind::ChestWood.
    EXPECT_TRUE(island->IsChildResourceExists(ResourceKind::ChestWood, 1));
    EXPECT_TRUE(island->IsChildBuildingExists(BuildingKind::Bridge, 1));
    EXPECT_TRUE(bridge->IsChildBuildingExists(BuildingKind::Island, 2));

    GameTutorialModel& tutorial = *context->TutorialModel;
    // With no saved progress the first phase becomes active, without a further call after Apply.
    ASSERT_NE(tutorial.ActivePhase, nullptr);
    EXPECT_EQ(tutorial.ActivePhase->Id, 1);
    ASSERT_EQ(tutorial.GetPhase(1)->Actions.size(), 1u);
    EXPECT_EQ(tutorial.GetPhase(1)->Actions[0].Kind, TutorialActionKind::MarkArrow);
    EXPECT_EQ(tutorial.GetPhase(1)->Actions[0].TargetType, TutorialTargetType::Resource);
    EXPECT_EQ(tutorial.GetPhase(1)->Conditions[0].Kind, TutorialConditionKind::DigResource);
    EXPECT_EQ(tutorial.GetPhase(2)->Actions[0].Kind, TutorialActionKind::Open);
}

TEST_F(LoadGameConfigCommandTest, ARestoredGameKeepsWhatWasSavedAndGainsOnlyNewContent) {
    context->LoadGameConfigCommand->Apply(FirstWorld());
    ResourceModel* tree = context->ResourcesModel->GetResource(ResourceKind::Tree, 1);
    // The saved state is made to differ from a new one in each model: 3 of 10 wood left, an open
    // island, 12 of 30 wood paid and a completed action. A value that was reset by the update
    // would therefore show.
    tree->Amount = 3;
    tree->IsVisible = true;
    BuildingModel* island = context->BuildingsModel->GetBuilding(BuildingKind::Island, 1);
    island->IsOpen = true;
    context->BuildingsModel->GetBuilding(BuildingKind::Bridge, 1)->Costs[0]->Amount = 12;
    context->TutorialModel->GetPhase(1)->Actions[0].MarkCompleted();
    Restart();

    // An update adds a sawmill revealed by the open island, a tree, and a tutorial action.
    GameConfig update = FirstWorld();
    // The document now contradicts the save, 99 against 10 here and 500 against 30 for the bridge,
    // so the checks can tell which side won.
    update.Resources[0].Amount = 99;
    update.Resources.push_back({2, Tree, 6, {3, 0, -3}, {}});
    update.Buildings[1].Costs[0].Amount = 500;
    // The sawmill, the second tree and the second action are unknown to the save, so these must be
    // added.
    update.Buildings.push_back({1, Sawmill, {-4, 0, 2}, {0, 0, 1}, 3, false, {{0, Wood, 80, {}, {}}}});
    update.PairedConfigs.push_back({ToBuilding, Island, 1, Sawmill, 1});
    update.PairedConfigs.push_back({ToResource, Island, 1, Tree, 2});
    update.TutorialPhases[0].Actions.push_back({2, 4, 3, 0, 0, 0.0f});
    context->LoadGameConfigCommand->Apply(update);

    ResourceModel* restoredTree = context->ResourcesModel->GetResource(ResourceKind::Tree, 1);
    EXPECT_EQ(restoredTree->Amount.Value(), 3);
    EXPECT_EQ(restoredTree->TotalAmount.Value(), 10) << "the saved tree wins over the document";
    EXPECT_TRUE(restoredTree->IsVisible);
    EXPECT_EQ(context->BuildingsModel->GetBuilding(BuildingKind::Bridge, 1)->Costs[0]->Amount.Value(), 12);
    EXPECT_EQ(context->BuildingsModel->GetBuilding(BuildingKind::Bridge, 1)->Costs[0]->TotalAmount.Value(),
              30);

    BuildingModel* sawmill = context->BuildingsModel->GetBuilding(BuildingKind::Sawmill, 1);
    ASSERT_NE(sawmill, nullptr);
    EXPECT_FALSE(sawmill->IsOpen);
    EXPECT_FALSE(sawmill->IsVisible) << "revealed only when a rule opens its origin";
    BuildingModel* openIsland = context->BuildingsModel->GetBuilding(BuildingKind::Island, 1);
    EXPECT_TRUE(openIsland->IsOpen);
    EXPECT_TRUE(openIsland->IsChildBuildingExists(BuildingKind::Sawmill, 1));
    EXPECT_TRUE(openIsland->IsChildResourceExists(ResourceKind::Tree, 2));
    // Bridge and sawmill make two. The update still lists the pairing with the bridge, which the
    // save has already restored.
    EXPECT_EQ(openIsland->ChildBuildings.size(), 2u) << "restored pairings are not added twice";
    // Tree 1, the chest and tree 2.
    EXPECT_EQ(openIsland->ChildResources.size(), 3u);
    EXPECT_EQ(context->BuildingsModel->GetBuildings().back(), sawmill)
        << "new buildings come after restored ones";

    TutorialPhase* phase = context->TutorialModel->GetPhase(1);
    // Action 1 is in both the save and the document but appears once; the new action goes behind
    // it and does not reset its completion.
    ASSERT_EQ(phase->Actions.size(), 2u);
    EXPECT_TRUE(phase->Actions[0].IsCompleted);
    EXPECT_EQ(phase->Actions[1].Kind, TutorialActionKind::HighlightJoystick);
    EXPECT_FALSE(phase->Actions[1].IsCompleted);
}

TEST_F(LoadGameConfigCommandTest, BrokenPairingsAreLoggedOrSkippedAndTheRestStillApplies) {
    // Capturing starts before Apply, so that its messages are among the lines counted below.
    engine::LogCapture log(world.Get<engine::Log>());
    GameConfig config = FirstWorld();
    // Repeats the key Tree-1 with another amount, as the next line does for Bridge-1 with another
    // level and place. The differing values show which of the two records was kept.
    config.Resources.push_back({1, Tree, 4, {}, {}});
    config.Buildings.push_back({1, Bridge, {99, 0, 99}, {}, 7, false, {}});
    // Inserted at the front, so that the broken pairings are met before the good ones; an early
    // exit would lose the whole chain.
    config.PairedConfigs.insert(config.PairedConfigs.begin(), {ToBuilding, Island, 4, Bridge, 1});
    config.PairedConfigs.insert(config.PairedConfigs.begin(), {ToResource, 9, 1, Tree, 1});
    config.PairedConfigs.push_back({ToResource, Island, 1, Tree, 1});
    // The origin exists here but the target does not. Such pairings are skipped without a message,
    // unlike those whose origin is missing.
    config.PairedConfigs.push_back({ToResource, Island, 1, Tree, 42});
    config.PairedConfigs.push_back({ToBuilding, Island, 1, Sawmill, 8});
    // 5 is no known pairing kind. Both islands exist, so the kind is the sole reason to skip it.
    config.PairedConfigs.push_back({5, Island, 1, Island, 2});
    context->LoadGameConfigCommand->Apply(config);

    EXPECT_TRUE(log.Contains("Missing pair origin building: Island-4"));
    EXPECT_TRUE(log.Contains("Missing pair origin building: 9-1"));
    // Six broken or repeated pairings and two repeated records lead to just two lines, one for
    // each missing origin.
    EXPECT_EQ(log.Lines().size(), 2u) << "the only message is the missing origin";
    EXPECT_EQ(context->ResourcesModel->GetResource(ResourceKind::Tree, 1)->TotalAmount.Value(), 10)
        << "a repeated key keeps the first";
    EXPECT_EQ(context->BuildingsModel->GetBuilding(BuildingKind::Bridge, 1)->LevelRequirement, 2);
    BuildingModel* island = context->BuildingsModel->GetBuilding(BuildingKind::Island, 1);
    EXPECT_EQ(island->ChildResources.size(), 2u)
        << "a repeated pairing is added once, a missing tree not at all";
    EXPECT_EQ(island->ChildBuildings.size(), 1u) << "a missing building and an unknown kind reveal nothing";
    EXPECT_TRUE(context->BuildingsModel->GetBuilding(BuildingKind::Bridge, 1)
                    ->IsChildBuildingExists(BuildingKind::Island, 2))
        << "pairings after the broken ones still apply";
}

// The rows of an upgrade table: kind, level, value, price, free for a video, owned.
std::vector<std::tuple<UpgradeKind, int, float, int, bool, bool>> Rows(const GameUpgradesModel& upgrades) {
    // Copies the values out of the pointers, so that two separate models can be compared by
    // content. Experience is not part of a row and has to be checked by itself.
    std::vector<std::tuple<UpgradeKind, int, float, int, bool, bool>> rows;
    for (const auto& u : upgrades.Upgrades()) {
        rows.emplace_back(u->Kind, u->Level, u->Value, u->Price, u->IsFreeUpgradeAvailable, u->IsPurchased);
    }
    return rows;
}

TEST_F(LoadGameConfigCommandTest, TheEconomyOfTheDocumentOrTheGamesOwn) {
    // A model fresh from its constructor serves as the reference for the game's own table, so the
    // test doesn't repeat those numbers.
    GameUpgradesModel builtIn;
    context->LoadGameConfigCommand->Apply(FirstWorld());
    EXPECT_EQ(context->OffersModel->ExchangeWoodRate, 10) << "a document without an economy";
    EXPECT_EQ(context->OffersModel->ExchangeCoinRate, 5);
    EXPECT_EQ(Rows(*context->UpgradesModel), Rows(builtIn));

    GameConfig tuned = FirstWorld();
    tuned.ExchangeWoodRate = 8;
    // Each row is kind, level, value, price and free for a video. Four kinds have a first level,
    // and kinds 0 and 3 also have a second.
    tuned.Upgrades = {{0, 1, 1.0f, 0, false}, {0, 2, 3.0f, 40, true},  {1, 1, 1.0f, 0, false},
                      {2, 1, 1.0f, 0, false}, {3, 1, 50.0f, 0, false}, {3, 2, 200.0f, 70, false}};
    Restart();
    // Restart gives a new command, so the flag is set after it and before Apply. It decides
    // whether the document's upgrade table replaces the current one; the exchange rates are taken
    // either way.
    context->LoadGameConfigCommand->IsNewGame = false;
    context->LoadGameConfigCommand->Apply(tuned);
    EXPECT_EQ(context->OffersModel->ExchangeWoodRate, 8) << "the rates hold for a restored game too";
    EXPECT_EQ(context->OffersModel->ExchangeCoinRate, 5) << "a rate the document leaves out stays";
    EXPECT_EQ(Rows(*context->UpgradesModel), Rows(builtIn)) << "a restored game keeps its table";

    // Restarting again drops the flag set above along with the old context, so this Apply counts
    // as a new game and takes the table.
    Restart();
    context->LoadGameConfigCommand->Apply(tuned);
    const GameUpgradesModel& upgrades = *context->UpgradesModel;
    ASSERT_EQ(upgrades.Upgrades().size(), 6u);
    EXPECT_TRUE(upgrades.GetUpgrade(UpgradeKind::SawmillCapacity, 1)->IsPurchased) << "level 1 is owned";
    const UpgradeModel* axe = upgrades.GetUpgrade(UpgradeKind::AxeForce, 2);
    ASSERT_NE(axe, nullptr);
    EXPECT_FALSE(axe->IsPurchased);
    EXPECT_EQ(axe->Price, 40);
    EXPECT_EQ(axe->Value, 3.0f);
    EXPECT_TRUE(axe->IsFreeUpgradeAvailable);
    // Experience has no place in the document; it is filled in from the built-in upgrade of the
    // same kind and level.
    EXPECT_EQ(axe->Experience, builtIn.GetUpgrade(UpgradeKind::AxeForce, 2)->Experience);
    // One for each kind that has a second level: kind 0 at 40 and kind 3 at 70. The four owned
    // first levels make up CurrentUpgrades.
    ASSERT_EQ(upgrades.NextUpgrades.size(), 2u) << "on sale: the two second levels";
    EXPECT_EQ(upgrades.NextUpgrades[1]->Price, 70);
    EXPECT_EQ(upgrades.CurrentUpgrades.size(), 4u);
}

// Values the design reads are taken in as they stand, `config check` warns of each, and what the
// game then saves reads back.
TEST_F(LoadGameConfigCommandTest, ValuesTheDesignReadsAreKeptAndWhatTheGameSavesReadsBack) {
    // Each case changes the sample world, lists the exact findings expected from the check, and
    // tests the models after Apply. The predicates look for null before reading a model, so a
    // missing one fails the test instead of crashing it.
    const struct {
        const char* name;
        std::function<void(GameConfig&)> change;
        std::vector<std::string> findings;
        std::function<bool(GameContext&)> isKeptAsRead;
    } cases[] = {
        {"a tree of negative wood",
         [](GameConfig& c) { c.Resources[0].Amount = -4; },
         {"Resource Tree-1 holds -4 wood: it stands empty"},
         [](GameContext& g) {
             const ResourceModel* tree = g.ResourcesModel->GetResource(ResourceKind::Tree, 1);
             return tree && tree->Amount.Value() == -4 && tree->TotalAmount.Value() == -4;
         }},
        {"a bridge at a negative price",
         [](GameConfig& c) { c.Buildings[1].Costs[1].Amount = -5; },
         {"Building Bridge-1 has a negative price -5 of Coins: it counts as paid"},
         [](GameContext& g) {
             const BuildingModel* bridge = g.BuildingsModel->GetBuilding(BuildingKind::Bridge, 1);
             // Nothing paid is already more than -5, so the coins count as paid, but 0 of 30 wood
             // does not. The bridge as a whole therefore stays unpaid.
             return bridge && bridge->Costs.size() == 2 && bridge->Costs[1]->TotalAmount.Value() == -5 &&
                    !bridge->IsAllPaid() && bridge->IsChildBuildingExists(BuildingKind::Island, 2);
         }},
        {"both prices negative",
         [](GameConfig& c) {
             c.Buildings[1].Costs[0].Amount = -30;
             c.Buildings[1].Costs[1].Amount = -1;
         },
         {"Building Bridge-1 has a negative price -30 of Wood: it counts as paid",
          "Building Bridge-1 has a negative price -1 of Coins: it counts as paid"},
         [](GameContext& g) {
             const BuildingModel* bridge = g.BuildingsModel->GetBuilding(BuildingKind::Bridge, 1);
             // With 0 paid against -30 and -1 both costs are met at once. Being paid doesn't open
             // the bridge, though: Apply leaves it closed.
             return bridge && bridge->IsAllPaid() && !bridge->IsOpen;
         }},
        {"an action of no kind",
         [](GameConfig& c) { c.TutorialPhases[0].Actions[0].Kind = 9; },
         {"Tutorial phase 1, action 1 has the unknown kind 9: it is completed without effect"},
         [](GameContext& g) {
             const TutorialPhase& phase = *g.TutorialModel->GetPhase(1);
             // The unknown number is kept in the enum as it is, neither dropped nor mapped to a
             // known kind.
             return phase.Actions.size() == 1 && static_cast<int>(phase.Actions[0].Kind) == 9;
         }},
        {"a condition of no kind",
         [](GameConfig& c) { c.TutorialPhases[0].Conditions[0].Kind = 5; },
         {"Tutorial phase 1, condition 1 has the unknown kind 5: it is never satisfied, so phase 1 never "
          "ends"},
         [](GameContext& g) {
             const TutorialPhase& phase = *g.TutorialModel->GetPhase(1);
             return phase.Conditions.size() == 1 && static_cast<int>(phase.Conditions[0].Kind) == 5 &&
                    !phase.Conditions[0].IsSatisfied;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameConfig config = FirstWorld();
        c.change(config);
        // The full list is compared, so an additional warning about the otherwise sound sample
        // world would fail as well.
        EXPECT_EQ(CheckGameConfig(config), c.findings);

        // A fresh scene for each case is needed because existing records win over the document:
        // with the models of the previous case the changed value would not be taken.
        world.LoadScene("Game");
        context = world.FindObjectOfType<GameContext>();
        engine::LogCapture log(world.Get<engine::Log>());
        context->LoadGameConfigCommand->Apply(config);
        // The odd values are reported by the check above; applying them must not log an error.
        EXPECT_EQ(log.ErrorCount(), 0);
        EXPECT_TRUE(c.isKeptAsRead(*context));

        // What the game saves now, the next start reads back.
        std::vector<std::uint8_t> bytes(64000);
        MakeProgressContainer(*context).Serialize(bytes, 0);
        // A second set of models takes the data, so the reading doesn't depend on what the running
        // game already holds.
        GameProgressModels next;
        GameProgressContainer reading = next.Container();
        EXPECT_NO_THROW(reading.Deserialize(bytes, 0));
    }
}

TEST_F(LoadGameConfigCommandTest, ExecuteReadsThePackagedDocumentAndABrokenOneTouchesNoModel) {
    // The fixture names the content directory but doesn't create it, and an ofstream would not
    // either.
    fs::create_directories(_dir / "content");
    // The stream is a temporary, closed at the end of the statement, so the document is complete
    // on disk before Execute reads it.
    std::ofstream(_dir / "content" / "GameConfig.dat") << GameConfigDocument::Format(FirstWorld());
    context->LoadGameConfigCommand->Execute();
    EXPECT_EQ(context->BuildingsModel->GetBuildings().size(), 3u);

    Restart();
    // Opening the file again truncates it. The new text breaks off in the middle and holds an id
    // that is no integer.
    std::ofstream(_dir / "content" / "GameConfig.dat") << "<GameConfig><Resources><ResourceConfig><Id>x</Id>";
    engine::LogCapture log(world.Get<engine::Log>());
    context->LoadGameConfigCommand->Execute();
    EXPECT_EQ(log.ErrorCount(), 1);
    // These are the records the restart brought back: three buildings and two resources, unchanged
    // by the failed load.
    EXPECT_EQ(context->BuildingsModel->GetBuildings().size(), 3u);
    EXPECT_EQ(context->ResourcesModel->GetResources().size(), 2u);

    // A document that reads but holds a value the game refuses is refused whole.
    GameConfig refused = FirstWorld();
    // The extra tree is valid by itself. If records were applied before the rate was checked, the
    // resource count below would be 3 instead of 2.
    refused.Resources.push_back({2, Tree, 5, {}, {}});
    // A negative integer is written and parsed without trouble, so the refusal comes from the
    // check of the value and not from the reader.
    refused.ExchangeCoinRate = -5;
    std::ofstream(_dir / "content" / "GameConfig.dat") << GameConfigDocument::Format(refused);
    context->LoadGameConfigCommand->Execute();
    // The capture is still the one from the broken document, so the count goes from 1 to 2. It
    // must hold before the last line is read.
    ASSERT_EQ(log.ErrorCount(), 2);
    EXPECT_EQ(
        log.Lines().back().text,
        "Cannot load the game configuration: ExchangeCoinRate is -5: an exchange gives from 1 to 1000000 "
        "coins");
    EXPECT_EQ(context->ResourcesModel->GetResources().size(), 2u);
    // The restarted scene has the game's own rate of 5, and the refused document must leave it
    // alone.
    EXPECT_EQ(context->OffersModel->ExchangeCoinRate, 5);
}

} // namespace
