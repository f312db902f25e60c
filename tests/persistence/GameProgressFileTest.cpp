#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "persistence/GameProgressSerializationService.h"
#include "persistence/ProgressModels.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(engine::ReadWholeFile(path, bytes)) << path;
    return bytes;
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool Logged(const engine::LogCapture& log, const std::string& part) {
    return std::any_of(log.Lines().begin(), log.Lines().end(), [&](const engine::LogCapture::Line& line) {
        return line.text.find(part) != std::string::npos;
    });
}

int RecordsLength(ProgressModels& models) {
    std::vector<std::uint8_t> buffer(64000, 0);
    return models.Container().Serialize(buffer, 0);
}

class GameProgressFileTest : public ::testing::Test {
protected:
    engine::World world;
    DataDirectory dir{world, "progress"};
    GameProgressSerializationService service = dir.ProgressService();
    fs::path file = dir.Path() / "GameProgress.dat";
    engine::LogCapture log{world.Get<engine::Log>()};

    void Save(ProgressModels& models) { ASSERT_TRUE(service.Serialize(models.Container())); }
    ProgressLoadResult Load(ProgressModels& models) {
        GameProgressContainer container = models.Container();
        return service.Deserialize(container);
    }
};
} // namespace

TEST_F(GameProgressFileTest, FirstStartReadsNothingAndTheFirstSaveCreatesA64000ByteFile) {
    EXPECT_EQ(service.FilePath(), file);
    ProgressModels models;
    EXPECT_EQ(Load(models), ProgressLoadResult::NoFile);
    EXPECT_EQ(models.Player.Level.Value(), 1);

    Save(models);
    std::vector<std::uint8_t> bytes = ReadFile(file);
    ASSERT_EQ(bytes.size(), 64000u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<std::uint8_t>{0, 0, 0, 1, 0, 0, 0, 0}));
    int length = RecordsLength(models);
    EXPECT_TRUE(std::all_of(bytes.begin() + length, bytes.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(GameProgressFileTest, RoundTripRestoresEveryStoredModelAndLeavesOperationsAlone) {
    ProgressModels saved;
    saved.Fill();
    saved.Operations.Amount = 41;
    Save(saved);
    EXPECT_EQ(saved.Operations.Amount, 41);

    ProgressModels loaded;
    loaded.Operations.Amount = 17;
    loaded.Operations.Timeout = 0.125f;
    ASSERT_EQ(Load(loaded), ProgressLoadResult::Loaded);
    EXPECT_EQ(loaded.Operations.Amount, 17);
    EXPECT_FLOAT_EQ(loaded.Operations.Timeout, 0.125f);

    // The records of both sets are byte for byte the same.
    std::vector<std::uint8_t> expected(64000, 0);
    std::vector<std::uint8_t> actual(64000, 0);
    int length = saved.Container().Serialize(expected, 0);
    EXPECT_EQ(loaded.Container().Serialize(actual, 0), length);
    EXPECT_EQ(expected, actual);
    EXPECT_EQ(loaded.Buildings.GetBuildings().size(), 3u);
    EXPECT_EQ(loaded.Player.GetResource(ResourceKind::Wood).Amount.Value(), 44);
    EXPECT_EQ(loaded.Drop.PlacedDrop.size(), 1u);
    EXPECT_EQ(loaded.Sawmills.AccumulateRate, 3);
    EXPECT_EQ(loaded.Upgrades.GetUpgradeLevel(UpgradeKind::AxeForce), 2);
    EXPECT_EQ(loaded.Offers.Offers.size(), 1u);
    EXPECT_EQ(loaded.Tutorial.Phases().size(), 2u);
}

TEST_F(GameProgressFileTest, ShorterSecondSaveLeavesTheFirstSavesTailBehindAndReadsBackExactly) {
    ProgressModels first;
    first.Fill(3);
    Save(first);
    std::vector<std::uint8_t> firstBytes = ReadFile(file);
    int firstLength = RecordsLength(first);

    ProgressModels second;
    second.Fill(1);
    Save(second);
    std::vector<std::uint8_t> secondBytes = ReadFile(file);
    int secondLength = RecordsLength(second);
    ASSERT_LT(secondLength, firstLength);
    ASSERT_EQ(secondBytes.size(), 64000u);
    EXPECT_TRUE(
        std::equal(secondBytes.begin() + secondLength, secondBytes.end(), firstBytes.begin() + secondLength));
    EXPECT_FALSE(std::all_of(secondBytes.begin() + secondLength, secondBytes.begin() + firstLength,
                             [](std::uint8_t b) { return b == 0; }))
        << "the tail holds the first save's last records";

    ProgressModels loaded;
    ASSERT_EQ(Load(loaded), ProgressLoadResult::Loaded);
    EXPECT_EQ(loaded.Buildings.GetBuildings().size(), 1u);
}

TEST_F(GameProgressFileTest, AFileOfAnotherLengthKeepsItsLengthAndAnyVersionIsRead) {
    ProgressModels models;
    models.Fill();
    std::vector<std::uint8_t> bytes(70000, 0xEE);
    models.Container().Serialize(bytes, 0);
    bytes[3] = 7; // another version
    WriteFile(file, bytes);

    ProgressModels loaded;
    ASSERT_EQ(Load(loaded), ProgressLoadResult::Loaded);
    EXPECT_EQ(loaded.Buildings.GetBuildings().size(), 3u);
    Save(loaded);
    std::vector<std::uint8_t> saved = ReadFile(file);
    EXPECT_EQ(saved.size(), 70000u);
    EXPECT_EQ(saved[3], 1);
    EXPECT_EQ(saved.back(), 0xEE);
}

TEST_F(GameProgressFileTest, ASaveThatDoesNotFitFailsAndKeepsTheOldFile) {
    ProgressModels models;
    models.Fill();
    int length = RecordsLength(models);
    std::vector<std::uint8_t> small(length - 1, 0x5A);
    WriteFile(file, small);

    EXPECT_FALSE(service.Serialize(models.Container()));
    EXPECT_EQ(ReadFile(file), small);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(Logged(log, "Progress not saved"));
}

TEST_F(GameProgressFileTest, AnUnreadableFileLeavesTheModelsUntouchedAndIsKeptAside) {
    ProgressModels good;
    good.Fill();
    std::vector<std::uint8_t> valid(64000, 0);
    int length = good.Container().Serialize(valid, 0);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* record;
    };
    std::vector<std::uint8_t> hugeCount = valid;
    // The first building's cost count: after the header (8), the kind group's counts and id (16)
    // and the building's fixed fields (38).
    hugeCount[8 + 16 + 38] = 0x7F;
    std::vector<std::uint8_t> truncatedPlayer(valid.begin(), valid.begin() + length - 200);
    // The tutorial's arrow count, the first field of the last record, made negative.
    std::vector<std::uint8_t> tutorialRecord(4096, 0);
    int tutorialAt = length - good.Tutorial.Serialize(tutorialRecord, 0);
    std::vector<std::uint8_t> negativeCount = valid;
    std::fill(negativeCount.begin() + tutorialAt, negativeCount.begin() + tutorialAt + 4, std::uint8_t{0xFF});
    std::vector<Case> cases{
        {"empty", {}, "header"},
        {"truncated inside the records", std::vector<std::uint8_t>(valid.begin(), valid.begin() + length - 1),
         "tutorial"},
        {"huge count", hugeCount, "buildings"},
        {"garbage", std::vector<std::uint8_t>(5000, 0xFF), "buildings"},
        {"cut in the player", truncatedPlayer, nullptr},
        {"negative count", negativeCount, "tutorial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : dir.Files()) {
            fs::remove(dir.Path() / name);
        }
        WriteFile(file, c.bytes);
        engine::LogCapture caseLog(world.Get<engine::Log>());

        ProgressModels models;
        models.Player.CollectResource(ResourceKind::Wood, 5);
        models.Resources.RegisterResource(ResourceKind::Tree, 9, Vec3{}, Vec3{}, 1, 1);
        EXPECT_EQ(Load(models), ProgressLoadResult::Unreadable);
        EXPECT_EQ(models.Player.GetResource(ResourceKind::Wood).Amount.Value(), 5);
        EXPECT_EQ(models.Resources.GetResources().size(), 1u);
        EXPECT_TRUE(models.Buildings.GetBuildings().empty());
        EXPECT_TRUE(models.Drop.PendingDrop.empty());
        EXPECT_EQ(models.Player.Level.Value(), 1);

        EXPECT_GE(caseLog.ErrorCount(), 1);
        EXPECT_TRUE(Logged(caseLog, "offset"));
        if (c.record) {
            EXPECT_TRUE(Logged(caseLog, std::string("the ") + c.record + " record"))
                << caseLog.Lines()[0].text;
        }
        EXPECT_FALSE(fs::exists(file));
        std::vector<fs::path> files = dir.Files();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].string().rfind("GameProgress.dat.corrupt-", 0), 0u) << files[0];
        EXPECT_EQ(ReadFile(dir.Path() / files[0]), c.bytes);

        // The next save starts a fresh file and leaves the bad one where it is.
        Save(models);
        EXPECT_EQ(ReadFile(file).size(), 64000u);
        EXPECT_EQ(dir.Files().size(), 2u);
    }
}

TEST_F(GameProgressFileTest, ACrashMidSaveLeavesThePreviousFileLoadable) {
    ProgressModels first;
    first.Fill(2);
    Save(first);
    std::vector<std::uint8_t> before = ReadFile(file);

    // A crash after the new bytes went to the temporary file but before the rename.
    fs::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    WriteFile(temp, std::vector<std::uint8_t>(1234, 0xAB));
    EXPECT_EQ(ReadFile(file), before);

    ProgressModels loaded;
    ASSERT_EQ(Load(loaded), ProgressLoadResult::Loaded);
    EXPECT_EQ(loaded.Buildings.GetBuildings().size(), 2u);

    // And saving again works over the leftover.
    loaded.Resources.RegisterResource(ResourceKind::Tree, 77, Vec3{}, Vec3{}, 1, 1);
    Save(loaded);
    ProgressModels again;
    ASSERT_EQ(Load(again), ProgressLoadResult::Loaded);
    EXPECT_TRUE(again.Resources.IsResourceAvailable(ResourceKind::Tree, 77));
}
