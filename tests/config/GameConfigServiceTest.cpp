/*
 * Checks how the configuration service names, loads and saves its document in its two modes. The
 * fixture points the platform's data and content directories into a temporary directory, so the
 * tests decide what is on disk by writing files there. In game mode the service reads the packaged
 * document from the content directory, or takes one that a prefetch object read ahead; in tooling
 * mode it reads and overwrites a file under the data directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/GameError.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "persistence/GameConfigDocument.h"
#include "persistence/GameConfigPrefetch.h"
#include "persistence/GameConfigService.h"

namespace fs = std::filesystem;

namespace {

class GameConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files.
        _root = fs::temp_directory_path() / ("ti-config-service-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root / "content");
        Platform().SetDataDirectory(_root / "data");
        Platform().SetContentDirectory(_root / "content");
    }
    void TearDown() override { fs::remove_all(_root); }

    static std::string ReadText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteText(const fs::path& path, const std::string& text) {
        // An output stream creates no directories, and SetUp never creates the data directory, so
        // the parent has to be made first.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    engine::Platform& Platform() { return world.Get<engine::Platform>(); }

    engine::World world;
    fs::path _root;
};

TEST_F(GameConfigServiceTest, TheGameAndTheToolingNameTheirFilesApart) {
    GameConfigService game{Platform()};
    EXPECT_EQ(game.FileExtension(), ".dat");
    EXPECT_EQ(game.LocalFilePath(), "GameConfig.dat");
    GameConfigService tooling{Platform(), GameConfigService::Mode::Tooling};
    EXPECT_EQ(tooling.LocalFilePath(), "GameConfig.dat.bytes");
    EXPECT_EQ(tooling.FilePath(), _root / "data" / "Resources" / "GameConfig.dat.bytes");
}

TEST_F(GameConfigServiceTest, TheGameReadsThePackagedDocumentAndFailsClearlyWithoutIt) {
    GameConfigService game{Platform()};
    EXPECT_THROW(game.LoadConfig(), GameError);

    GameConfig config;
    config.Buildings.push_back({4, 3, {}, {}, 2, false, {}});
    WriteText(_root / "content" / "GameConfig.dat", GameConfigDocument::Format(config));
    EXPECT_EQ(game.LoadConfig(), config);

    WriteText(_root / "content" / "GameConfig.dat", "<GameConfig>\n<Buildings>\n</GameConfig>\n");
    try {
        game.LoadConfig();
        ADD_FAILURE() << "a broken document loaded";
    } catch (const GameConfigError& error) {
        EXPECT_EQ(error.Line(), 3);
    }
}

// Read ahead while the scene builds (or by the start-up check), the document is the game's once:
// a later load reads the file again, and a document read ahead for another place is not taken.
TEST_F(GameConfigServiceTest, TheGameTakesItsDocumentReadAheadOnceAndOnlyItsOwn) {
    GameConfig onDisk;
    onDisk.Buildings.push_back({4, 3, {}, {}, 2, false, {}});
    WriteText(_root / "content" / "GameConfig.dat", GameConfigDocument::Format(onDisk));
    GameConfigPrefetch prefetch;
    GameConfigService game{Platform(), GameConfigService::Mode::Game, &prefetch};

    // The kept document differs from the one on disk, so each comparison shows which of the two
    // the load returned.
    GameConfig kept;
    kept.ExchangeWoodRate = 7;
    prefetch.Keep(game.DocumentPath(), kept);
    prefetch.StartReading(game.DocumentPath());
    EXPECT_EQ(game.LoadConfig(), kept) << "reading again does not replace what was kept";
    // The first load used up the kept document, so this one goes to the file.
    EXPECT_EQ(game.LoadConfig(), onDisk);

    prefetch.Keep(_root / "elsewhere" / "GameConfig.dat", kept);
    EXPECT_EQ(game.LoadConfig(), onDisk);

    // This read is for the game's own path, and the load that takes it must match a plain read of
    // the file.
    prefetch.StartReading(game.DocumentPath());
    EXPECT_EQ(game.LoadConfig(), onDisk);
}

TEST_F(GameConfigServiceTest, ADocumentReadAheadThatFailsFailsTheGamesLoadTheSameWay) {
    GameConfigPrefetch prefetch;
    GameConfigService game{Platform(), GameConfigService::Mode::Game, &prefetch};
    // No file exists yet, but starting the read does not throw; the failure waits for LoadConfig.
    prefetch.StartReading(game.DocumentPath());
    EXPECT_THROW(game.LoadConfig(), GameError);

    WriteText(_root / "content" / "GameConfig.dat", "<GameConfig>\n<Buildings>\n</GameConfig>\n");
    // The previous load consumed the failed read, so the same path can be read ahead again and now
    // meets the broken text.
    prefetch.StartReading(game.DocumentPath());
    try {
        game.LoadConfig();
        ADD_FAILURE() << "a broken document loaded";
    } catch (const GameConfigError& error) {
        EXPECT_EQ(error.Line(), 3);
    }
}

TEST_F(GameConfigServiceTest, SavingSortsByIdKeepsPairingOrderAndWritesOverTheExistingFile) {
    GameConfigService tooling{Platform(), GameConfigService::Mode::Tooling};
    EXPECT_EQ(tooling.LoadConfig(), GameConfig{}) << "no file reads as an empty configuration";

    GameConfig config;
    // Ids go in as 7, 2, 5 so that a save that did not sort would show.
    for (int id : {7, 2, 5}) {
        config.Buildings.push_back({id, 0, {}, {}, 0, false, {}});
        config.Resources.push_back({id, 2, 3, {}, {}});
        config.TutorialPhases.push_back({id, {}, {}});
    }
    // The pairings are out of id order on purpose and must come back exactly so.
    config.PairedConfigs = {{0, 0, 7, 0, 2}, {0, 0, 2, 0, 5}, {1, 0, 5, 2, 7}};
    EXPECT_THROW(tooling.SaveConfig(config), GameError) << "there is no file to write over";
    EXPECT_FALSE(fs::exists(tooling.FilePath()));

    // Any existing file will do: its old text need not be a valid document.
    WriteText(tooling.FilePath(), "old");
    tooling.SaveConfig(config);
    GameConfig saved = tooling.LoadConfig();
    auto ids = [](const auto& list) {
        std::vector<int> result;
        for (const auto& item : list) {
            result.push_back(item.Id);
        }
        return result;
    };
    EXPECT_EQ(ids(saved.Buildings), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(ids(saved.Resources), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(ids(saved.TutorialPhases), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(saved.PairedConfigs, config.PairedConfigs);
    std::string text = ReadText(tooling.FilePath());
    // Searching backwards from position 0 can match only at the very start, so a byte-order mark
    // before the declaration would fail this.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u)
        << "UTF-8 without a byte-order mark";
}

} // namespace
