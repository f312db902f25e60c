/*
 * Loads the shipped scene and compares it with the models behind it: buildings and resources need
 * an entry of the same kind and id at the same place, and the avatar must stand on the main
 * island. The tests at the end work without the shared fixture, in worlds of their own, and check
 * the loading scene and the errors for scene documents that are missing or do not read. Those
 * errors are expected while the scene is loaded, not when it is registered.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "assembly/GameSceneLoader.h"
#include "avatar/PlayerController.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "scene/BuildingSceneEntriesGroup.h"
#include "scene/DropSceneEntriesGroup.h"
#include "scene/EnvironmentSceneEntriesGroup.h"
#include "scene/ResourceSceneEntriesGroup.h"
#include "scene/ShippedGame.h"
#include "scene/TutorialSceneEntriesGroup.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceModel.h"

namespace fs = std::filesystem;

namespace {

class ShippedSceneTest : public ShippedGame {
protected:
    GameContext& Context() { return *context; }
};

TEST_F(ShippedSceneTest, EveryBuildingAndResourceOfTheWorldHasItsEntryAtItsPlace) {
    world.Step(1.0f / 30);
    GameContext& game = Context();
    ASSERT_NE(game.BuildingSceneEntriesGroup, nullptr);
    ASSERT_NE(game.ResourceSceneEntriesGroup, nullptr);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(game.BuildingsModel->GetBuildings().empty());
    for (const BuildingModel* building : game.BuildingsModel->GetBuildings()) {
        const BuildingSceneEntry* entry =
            game.BuildingSceneEntriesGroup->GetEntry(static_cast<int>(building->Kind), building->Id);
        ASSERT_NE(entry, nullptr) << EnumName(building->Kind) << "-" << building->Id;
        EXPECT_LT(Vec3::Distance(entry->Position(), building->Position), 0.01f)
            << EnumName(building->Kind) << "-" << building->Id;
    }
    ASSERT_FALSE(game.ResourcesModel->GetResources().empty());
    for (const ResourceModel* resource : game.ResourcesModel->GetResources()) {
        const ResourceSceneEntry* entry =
            game.ResourceSceneEntriesGroup->GetEntry(static_cast<int>(resource->Kind), resource->Id);
        ASSERT_NE(entry, nullptr) << EnumName(resource->Kind) << "-" << resource->Id;
        EXPECT_LT(Vec3::Distance(entry->Position(), resource->Position), 0.01f)
            << EnumName(resource->Kind) << "-" << resource->Id;
    }
    EXPECT_EQ(log.Count("Missing scene entry"), 0);
}

// The loader hands the placed groups the entries it built; they must be the ones a walk over the
// scene finds, in the same order, or a lookup would find a different first match or none.
TEST_F(ShippedSceneTest, ThePlacedGroupsHoldEveryEntryBelowThemInSceneOrder) {
    world.Step(1.0f / 30);
    GameContext& game = Context();
    ASSERT_NE(game.BuildingSceneEntriesGroup, nullptr);
    ASSERT_NE(game.ResourceSceneEntriesGroup, nullptr);
    std::vector<BuildingSceneEntry*> buildings;
    game.BuildingSceneEntriesGroup->GetGameObject().GetComponentsInChildren(buildings, true);
    EXPECT_FALSE(buildings.empty());
    // Compares pointers in order, so another object with the same kind and id fails, and so does
    // the right object at a different place in the list.
    EXPECT_EQ(game.BuildingSceneEntriesGroup->Entries(), buildings);
    std::vector<ResourceSceneEntry*> resources;
    game.ResourceSceneEntriesGroup->GetGameObject().GetComponentsInChildren(resources, true);
    EXPECT_FALSE(resources.empty());
    EXPECT_EQ(game.ResourceSceneEntriesGroup->Entries(), resources);
}

TEST_F(ShippedSceneTest, TheGameRunsWithTheAvatarOnTheMainIslandAndEveryGroupInPlace) {
    // Three seconds of play, long enough for an avatar without a floor under it to drop far below
    // the 0.05 allowed further down.
    for (int frame = 0; frame < 90; ++frame) {
        world.Step(1.0f / 30);
    }
    GameContext& game = Context();
    EXPECT_NE(game.DropSceneEntriesGroup, nullptr);
    EXPECT_NE(game.TutorialSceneEntriesGroup, nullptr);
    ASSERT_NE(game.EnvironmentSceneEntriesGroup, nullptr);
    EXPECT_NE(game.EnvironmentSceneEntriesGroup->GetWaterSceneEntry(), nullptr);
    EXPECT_NE(game.EnvironmentSceneEntriesGroup->GetLightSceneEntry(), nullptr);
    ASSERT_NE(game.PlayerController, nullptr);
    // Standing on the floor of the main island, not fallen through it.
    const Vec3 avatar = game.PlayerController->Position();
    EXPECT_NEAR(avatar.y, 0.0f, 0.05f);
    EXPECT_LT(std::abs(avatar.x), 6.0f);
    EXPECT_LT(std::abs(avatar.z), 6.0f);
    EXPECT_EQ(log.Count("Missing scene entry"), 0);
    // Pins the length of the command list, so adding or removing a command means changing this
    // number.
    EXPECT_EQ(game.TickCommands.size(), 27u);
}

TEST_F(ShippedSceneTest, TheMainIslandIsOpenAndShowsItsFloorWhileTheNextBridgeIsClosed) {
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(1.0f / 30);
    }
    const BuildingSceneEntriesGroup& group = *Context().BuildingSceneEntriesGroup;
    // Kind and id together name an entry: the island and the bridge below both have id 1.
    const BuildingSceneEntry* island = group.GetEntry(static_cast<int>(BuildingKind::Island), 1);
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->Object().Name(), "MainIsland");
    EXPECT_TRUE(island->IsReadyState());
    const BuildingSceneEntry* bridge = group.GetEntry(static_cast<int>(BuildingKind::Bridge), 1);
    ASSERT_NE(bridge, nullptr);
    EXPECT_FALSE(bridge->IsReadyState());
}

TEST(LoadingSceneTest, TheLoadingScreenAsksForTheGamesFrameRate) {
    engine::World world;
    // Registering only takes the path, and the loading scene gets along without the document. The
    // frame rate stays at -1 until that scene is loaded.
    GameSceneLoader::RegisterScenes(world, "unused.xml");
    EXPECT_EQ(world.Time().targetFrameRate, -1);
    world.LoadScene(GameSceneLoader::LoadingSceneName);
    EXPECT_EQ(world.Time().targetFrameRate, GameContext::FrameRate)
        << "the desktop loop paces it like the game";
}

TEST(SceneDocumentTest, AMissingOrBrokenDocumentIsOneClearError) {
    engine::World world;
    const fs::path missing = fs::temp_directory_path() / "ti-no-such-scene.xml";
    GameSceneLoader::RegisterScenes(world, missing);
    // Registration stands outside the try block, so the GameError is expected from loading the
    // scene.
    try {
        world.LoadScene(GameSceneLoader::GameSceneName);
        FAIL() << "a missing document must fail";
    } catch (const GameError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot be read"), std::string::npos) << error.what();
    }
}

TEST(SceneDocumentTest, AValueThatDoesNotReadNamesItsElementAndAttribute) {
    // One file is rewritten for each case; the process id keeps test runs at the same time from
    // sharing it.
    const fs::path path = fs::temp_directory_path() / ("ti-bad-scene-" + std::to_string(::getpid()) + ".xml");
    // Each pair is a document and the text its error must contain. In the cliffs case one side is
    // right and one is wrong, and the single wrong name is enough to fail. The last document
    // breaks off in the middle, and only the words "Scene document" are looked for.
    const std::pair<const char*, const char*> cases[] = {
        {"<Scene><Islands><Island id=\"one\"/></Islands></Scene>",
         "<Island> id=\"one\" is not a whole number"},
        {"<Scene><Islands><Island id=\"1\" position=\"1 2\"/></Islands></Scene>",
         "<Island> position=\"1 2\" is not three numbers"},
        {"<Scene><Resources><Rock id=\"1\"/></Resources></Scene>", "<Rock> is not a resource"},
        {"<Scene><Islands><Island id=\"1\" cliffs=\"north up\"/></Islands></Scene>",
         "<Island id=\"1\"> cliffs names a side other than east, north, west or south"},
        {"<Scene><Islands>", "Scene document"},
    };
    for (const auto& [text, message] : cases) {
        {
            // The inner block closes the stream, so the text is written out before the scene is
            // loaded from it.
            std::ofstream out(path);
            out << text;
        }
        // A new world for each case, so a load that failed halfway leaves nothing behind for the
        // next.
        engine::World world;
        GameSceneLoader::RegisterScenes(world, path);
        try {
            world.LoadScene(GameSceneLoader::GameSceneName);
            // Unlike FAIL, this does not return, so the other cases still run and the file is
            // removed at the end.
            ADD_FAILURE() << text;
        } catch (const GameError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
        world.Shutdown();
    }
    fs::remove(path);
}

} // namespace
