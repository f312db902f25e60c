/*
 * Checks the model files in the content directory and the way the scene uses them. The first tests
 * work on files alone: they read them, write them back and mesh them through a model cache without
 * a world. The next ones load the full game and collect file names from the objects it built, to
 * show that parts, tools and building kinds have models and do not share those that should differ.
 * The last one runs the game from a copy of the content that has no models.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "avatar/PlayerController.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/render/ModelCache.h"
#include "engine/render/VoxFile.h"
#include "engine/render/VoxelModel.h"
#include "scene/BuildingSceneEntriesGroup.h"
#include "scene/ConstructionStages.h"
#include "scene/SceneDocument.h"
#include "scene/SceneLooks.h"
#include "scene/ShippedGame.h"
#include "world/BuildingKind.h"

namespace fs = std::filesystem;

namespace {

// The environment variable wins over the directory compiled in, as in the fixture, so both look at
// the same content.
fs::path ContentDirectory() {
    const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
    return content ? content : TIMBER_SOURCE_CONTENT_DIR;
}

// Every model file the scene document names, wherever it is used.
std::set<std::string> ModelFiles() {
    pugi::xml_document document = SceneDocument::Load(ContentDirectory() / SceneDocument::FileName);
    std::set<std::string> files;
    // The query finds Model elements at any depth, and the set keeps one copy of a file that is
    // named many times.
    for (const pugi::xpath_node& model : document.select_nodes("//Model")) {
        files.insert(model.node().attribute("file").value());
    }
    return files;
}

// Lists the files of the models in this subtree. Unlike ModelFiles it keeps repeats, so the size
// of the result is the number of models and not of distinct files.
std::vector<std::string> ModelFilesOf(const engine::GameObject& root) {
    std::vector<engine::VoxelModel*> models;
    root.GetComponentsInChildren(models, true);
    std::vector<std::string> files;
    for (const engine::VoxelModel* model : models) {
        files.push_back(model->File());
    }
    return files;
}

TEST(ShippedModels, TheGeneratedFilesReadBackToTheSameBytes) {
    int checked = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(ContentDirectory() / "models")) {
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(engine::ReadWholeFile(entry.path(), bytes)) << entry.path();
        const engine::VoxFile file = engine::ReadVoxFile(bytes);
        EXPECT_TRUE(file.hasPalette) << entry.path();
        EXPECT_FALSE(file.models.front().voxels.empty()) << entry.path();
        // Compares bytes, not voxels: a file with the right voxels but a layout the writer does
        // not produce fails here.
        EXPECT_EQ(engine::WriteVoxFile(file), bytes) << entry.path();
        ++checked;
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(checked, 0);
}

TEST(ShippedModels, EveryModelTheSceneNamesMeshesWithoutComplaint) {
    engine::Log modelLog;
    // Starts capturing before the cache is created, so the count at the end covers everything the
    // cache logs. The log stands alone here, with no world behind it.
    engine::LogCapture log(modelLog);
    engine::ModelCache cache(ContentDirectory(), modelLog);
    const std::set<std::string> files = ModelFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        std::shared_ptr<const engine::Mesh> mesh = cache.Get(file);
        ASSERT_NE(mesh, nullptr) << file;
        EXPECT_GT(mesh->TriangleCount(), 0u) << file;
        EXPECT_TRUE(mesh->IsValid()) << file;
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

class ShippedModelsGame : public ShippedGame {};

TEST_F(ShippedModelsGame, TheLumberjackIsBuiltOfPartsWithAnAxeOfEachKind) {
    Step();
    const PlayerController& avatar = *context->PlayerController;
    engine::GameObject& model = *avatar.Object().Find("Model");
    for (const char* part : {"Head", "Torso", "ArmLeft", "ArmRight", "LegLeft", "LegRight", "Backpack"}) {
        engine::GameObject* found = SceneLooks::FindInSubtree(model, part);
        ASSERT_NE(found, nullptr) << part;
        EXPECT_FALSE(ModelFilesOf(*found).empty()) << part;
    }
    const auto& tools = avatar.GetParts().digTools;
    ASSERT_EQ(tools.size(), 3u);
    std::set<std::string> toolFiles;
    for (const engine::GameObject* tool : tools) {
        const std::vector<std::string> files = ModelFilesOf(*tool);
        // With exactly one model per tool, the first file stands for the whole tool in the
        // comparison below.
        ASSERT_EQ(files.size(), 1u) << tool->Name();
        toolFiles.insert(files.front());
    }
    // The set drops repeats, so three entries from three tools mean that no two tools share a
    // file.
    EXPECT_EQ(toolFiles.size(), 3u) << "the golden and long axes look like the wood axe";
    EXPECT_EQ(avatar.GetParts().backpackLogs.size(), 3u);
}

TEST_F(ShippedModelsGame, EveryBuildingKindHasAReadyLookOfItsOwnAndASiteThatFills) {
    Step();
    // Files are gathered by kind first, because entries of one kind may share a model. Two bridges
    // with the same file add it once, while a file used by two kinds shows up in two of these
    // sets.
    std::map<int, std::set<std::string>> readyFilesByKind;
    for (BuildingSceneEntry* entry : context->BuildingSceneEntriesGroup->Entries()) {
        // Islands are left out of both checks, so they are not among the five kinds counted at the
        // end.
        if (entry->Kind() == static_cast<int>(BuildingKind::Island)) {
            continue;
        }
        const BuildingSceneEntry::Looks& looks = entry->GetLooks();
        for (const std::string& file : ModelFilesOf(*looks.readyState)) {
            readyFilesByKind[entry->Kind()].insert(file);
        }
        ASSERT_NE(looks.constructionStages, nullptr) << entry->Object().Name();
        EXPECT_GE(looks.constructionStages->Stages().size(), 2u) << entry->Object().Name();
    }
    std::set<std::string> seen;
    for (const auto& [kind, files] : readyFilesByKind) {
        ASSERT_FALSE(files.empty()) << "kind " << kind;
        for (const std::string& file : files) {
            // The insertion reports false when an earlier kind already brought this file in.
            EXPECT_TRUE(seen.insert(file).second) << file << " is the ready look of two kinds";
        }
    }
    // A kind gets its key when a first file is added for it, so a kind whose entries have no ready
    // model is noticed by this count.
    EXPECT_EQ(readyFilesByKind.size(), 5u);
}

// The headless game never reads a model: it runs the same with the models folder gone.
TEST(ShippedModelsHeadless, TheGameRunsWithoutReadingAnyModel) {
    const fs::path content = fs::temp_directory_path() / ("ti-no-models-" + std::to_string(::getpid()));
    fs::remove_all(content);
    fs::copy(ContentDirectory(), content, fs::copy_options::recursive);
    fs::remove_all(content / "models");
    // The data directory lies inside the copied content, so removing the copy clears both.
    const fs::path data = content / "data";
    {
        // The inner scope destroys the world and the log capture before the directory they worked
        // on is removed.
        engine::World world;
        world.Get<engine::Platform>().SetDataDirectory(data);
        world.Get<engine::Platform>().SetContentDirectory(content);
        engine::LogCapture log(world.Get<engine::Log>());
        GameSceneLoader::RegisterScenes(world);
        world.LoadScene(GameSceneLoader::GameSceneName);
        for (int frame = 0; frame < 60; ++frame) {
            world.Step(1.0f / 30);
        }
        EXPECT_NE(world.FindObjectOfType<GameContext>(), nullptr);
        world.Shutdown();
        // Checked after the shutdown, so errors logged while the world closes count as well.
        EXPECT_EQ(log.ErrorCount(), 0);
    }
    fs::remove_all(content);
}

} // namespace
