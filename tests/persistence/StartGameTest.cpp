/*
 * Runs the game's scene in a test world and checks when progress is written to disk and what a
 * start makes of the file it finds. A test that needs an earlier game saves one first, because
 * loading the scene is what reads the file. The tests then step the world frame by frame and read
 * the file back into separate models, so what they compare has been through the disk and not just
 * through memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "gameplay/BuyUpgradeCommand.h"
#include "gameplay/OpenBuildingCommand.h"
#include "loop/GameContext.h"
#include "models/GameOffersModel.h"
#include "models/GameUpgradesModel.h"
#include "persistence/GameConfigDocument.h"
#include "persistence/GameProgressSerializationService.h"
#include "persistence/ProgressModels.h"

namespace fs = std::filesystem;

namespace {
class StartGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene holds a single object, and its GameContext component brings up the rest of the
        // game.
        world.RegisterScene("Game",
                            [](engine::World& w) { w.CreateObject("Game").AddComponent<GameContext>(); });
    }
    // Ending the scene saves once more, so it happens here, while the data directory member still
    // exists.
    void TearDown() override { world.Shutdown(); }

    // Saves a game whose player left drop lying around.
    void SaveGameWithDrop(int placed) {
        ProgressModels models;
        models.Player.CollectResource(ResourceKind::Coins, 12);
        for (int i = 0; i < placed; ++i) {
            models.Drop.PlaceDrop(models.Drop.RegisterDrop(DropKind::Wood, Vec3{}, 1));
        }
        // A fatal assertion leaves just this helper, not the test that called it.
        ASSERT_TRUE(dir.ProgressService().Serialize(models.Container()));
    }
    // Loads the scene and runs one frame before handing out the context. The reference belongs to
    // that scene: after a Shutdown, call this again for a new one.
    GameContext& StartGame() {
        world.LoadScene("Game");
        world.Step(1.0f / 30);
        return *world.FindObjectOfType<GameContext>();
    }
    static int CollectedResourcesOffers(const GameContext& context) {
        return static_cast<int>(std::count_if(
            context.OffersModel->Offers.begin(), context.OffersModel->Offers.end(),
            [](const auto& offer) { return offer->Kind == OfferKind::DoubleCollectedResources; }));
    }

    // The order of these members matters: the directory and the log capture are built from the
    // world, and the file path from the directory. They are destroyed in reverse, so the world
    // goes last.
    engine::World world;
    DataDirectory dir{world, "start"};
    fs::path file = dir.Path() / "GameProgress.dat";
    engine::LogCapture log{world.Get<engine::Log>()};
};
} // namespace

TEST_F(StartGameTest, FirstRunHasNoCollectedResourcesOffer) {
    GameContext& context = StartGame();
    EXPECT_EQ(CollectedResourcesOffers(context), 0);
    EXPECT_EQ(context.PlayerModel->GetResource(ResourceKind::Coins).Amount.Value(), 0);
}

// Three pieces of drop lead to one offer, not to three.
TEST_F(StartGameTest, ARestoredGameWithDropLyingAroundGetsOneCollectedResourcesOffer) {
    SaveGameWithDrop(3);
    GameContext& context = StartGame();
    EXPECT_EQ(context.PlayerModel->GetResource(ResourceKind::Coins).Amount.Value(), 12);
    EXPECT_EQ(context.DropModel->PlacedDrop.size(), 3u);
    ASSERT_EQ(CollectedResourcesOffers(context), 1);
    // Index 0 exists because the fatal assertion above has just found an offer.
    EXPECT_EQ(context.OffersModel->Offers[0]->Amount, 1);
}

TEST_F(StartGameTest, LosingFocusSavesAndRegainingItDoesNot) {
    GameContext& context = StartGame();
    context.PlayerModel->CollectResource(ResourceKind::Wood, 9);
    world.SetApplicationFocus(false);
    ASSERT_TRUE(fs::exists(file));
    ProgressModels saved;
    GameProgressContainer container = saved.Container();
    ASSERT_EQ(dir.ProgressService().Deserialize(container), ProgressLoadResult::Loaded);
    EXPECT_EQ(saved.Player.GetResource(ResourceKind::Wood).Amount.Value(), 9);

    // With the file gone, a save on regaining focus would show up as a new file.
    fs::remove(file);
    world.SetApplicationFocus(true);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(StartGameTest, ACorruptFileIsKeptAsideAndTheGameStartsAsOnAFirstRun) {
    SaveGameWithDrop(1);
    // A full file is 64000 bytes, so cutting it to 20 leaves a piece that cannot be loaded. The 12
    // coins saved above must therefore not turn up in the started game.
    fs::resize_file(file, 20);
    GameContext& context = StartGame();
    EXPECT_EQ(CollectedResourcesOffers(context), 0);
    EXPECT_EQ(context.PlayerModel->GetResource(ResourceKind::Coins).Amount.Value(), 0);
    EXPECT_EQ(context.UpgradesModel->Upgrades().size(), 12u);
    EXPECT_FALSE(fs::exists(file));
    std::vector<fs::path> files = dir.Files();
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const fs::path& name) {
                                // rfind with position 0 matches at the start of the name only, so
                                // this is a prefix test and the rest of the name may vary.
                                return name.string().rfind("GameProgress.dat.corrupt-", 0) == 0;
                            }),
              1);

    // The scene's end saves a fresh file beside the one kept aside.
    world.Shutdown();
    EXPECT_EQ(fs::file_size(file), 64000u);
}

TEST_F(StartGameTest, PlaySavesEveryMinuteAndRightAfterABuildingOpensOrAnUpgradeIsObtained) {
    GameContext& context = StartGame();
    // Steps whole frames, so it stops on the first frame at or after the given time, and does
    // nothing if that time has already passed.
    auto stepUntil = [&](float time) {
        while (world.Time().time < time) {
            world.Step(1.0f / 30);
        }
    };
    // Returns the wood held by the file, not by the running game. Wood goes up by one before each
    // expected save, so the number tells which save the file comes from. The check inside is not
    // fatal because a fatal one cannot be used in a function that returns a value.
    auto saved = [&] {
        // Saves during play are written in the background.
        context.GameProgressSerializationService->FinishBackgroundWrites();
        ProgressModels models;
        GameProgressContainer container = models.Container();
        EXPECT_EQ(dir.ProgressService().Deserialize(container), ProgressLoadResult::Loaded);
        return models.Player.GetResource(ResourceKind::Wood).Amount.Value();
    };
    context.PlayerModel->CollectResource(ResourceKind::Wood, 1);
    stepUntil(59.5f);
    EXPECT_FALSE(fs::exists(file)) << "not a minute yet";
    stepUntil(60.5f);
    // The first save too: a first launch does not wait for the disk.
    context.GameProgressSerializationService->FinishBackgroundWrites();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(saved(), 1);

    // A building opens: saved at the end of that frame, long before the next minute is up.
    context.BuildingsModel->RegisterBuilding(BuildingKind::Sawmill, 7, Vec3{}, Vec3{}, 0, false, {});
    context.PlayerModel->CollectResource(ResourceKind::Wood, 1);
    context.OpenBuildingCommand->Kind = BuildingKind::Sawmill;
    context.OpenBuildingCommand->Id = 7;
    context.OpenBuildingCommand->Execute();
    world.Step(1.0f / 30);
    EXPECT_EQ(saved(), 2);

    // An upgrade is bought.
    context.PlayerModel->CollectResource(ResourceKind::Wood, 1);
    // The upgrade is paid for in coins, so the wood that marks the save is not touched.
    context.PlayerModel->CollectResource(ResourceKind::Coins, 1000);
    context.BuyUpgradeCommand->Kind = UpgradeKind::AxeForce;
    context.BuyUpgradeCommand->Execute();
    world.Step(1.0f / 30);
    EXPECT_EQ(saved(), 3);

    // Nothing happens: nothing is written until the minute since that save is up.
    context.PlayerModel->CollectResource(ResourceKind::Wood, 1);
    // Half a minute falls short of the next timed save: the game now holds 4 wood while the file
    // still says 3.
    stepUntil(world.Time().time + 30.0f);
    EXPECT_EQ(saved(), 3);
}

// A save keeps the upgrade table its game started with: only a new game takes the document's.
TEST_F(StartGameTest, ANewGameTakesTheDocumentsUpgradeTableAndARestoredOneKeepsItsOwn) {
    GameConfig config;
    config.ExchangeCoinRate = 7;
    // Four kinds with two levels make 8 rows against the built-in 12, and level 2 costs 77 instead
    // of 150, so both size and price show which table is in use.
    for (int kind = 0; kind < 4; ++kind) {
        config.Upgrades.push_back({kind, 1, 1.0f, 0, false});
        config.Upgrades.push_back({kind, 2, 2.0f, 77, false});
    }
    fs::create_directories(dir.Path() / "content");
    // The temporary stream closes at the end of the statement, so the document is complete on disk
    // before a game starts.
    std::ofstream(dir.Path() / "content" / "GameConfig.dat") << GameConfigDocument::Format(config);
    world.Get<engine::Platform>().SetContentDirectory(dir.Path() / "content");

    SaveGameWithDrop(0);
    GameContext& restored = StartGame();
    EXPECT_EQ(restored.UpgradesModel->Upgrades().size(), 12u);
    EXPECT_EQ(restored.UpgradesModel->GetUpgrade(UpgradeKind::AxeForce, 2)->Price, 150);
    // The rate comes from the document even in a restored game, which proves that the document was
    // read and that the saved upgrade table won over it.
    EXPECT_EQ(restored.OffersModel->ExchangeCoinRate, 7);

    // Shutdown comes before the removal because the end of the scene writes the file again. The
    // restored context must not be used from here on.
    world.Shutdown();
    // The backup of a missing file would restore the game: both go.
    fs::remove(file);
    fs::remove(dir.Path() / "GameProgress.dat.bak");
    GameContext& fresh = StartGame();
    EXPECT_EQ(fresh.UpgradesModel->Upgrades().size(), 8u);
    EXPECT_EQ(fresh.UpgradesModel->GetUpgrade(UpgradeKind::AxeForce, 2)->Price, 77);
}
