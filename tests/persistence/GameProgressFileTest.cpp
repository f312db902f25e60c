/*
 * Runs the progress save through a real directory: a ProgressModels set is filled, packed by its
 * container, written by the service, then read into a second set and compared. Three things are
 * checked along the way, namely the bytes on disk, the files left in the folder and the captured
 * log. A test that plays a restarted game takes another service from the same directory, so
 * nothing held in memory carries over. Background saves need FinishBackgroundWrites before their
 * result on disk is looked at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "persistence/GameProgressSerializationService.h"
#include "persistence/ProgressModels.h"

namespace fs = std::filesystem;

namespace {
// A failed read marks the test as failed but does not stop it, so the caller's own comparison
// still runs on whatever bytes came back.
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(engine::ReadWholeFile(path, bytes)) << path;
    return bytes;
}

// Puts raw bytes in place without going through the service, which is how damaged or foreign files
// are made. Binary mode keeps the bytes as given and truncation drops any earlier content, so an
// empty vector gives a file of length 0.
void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Searches for a part of a line, so a test can name the telling words without repeating the paths
// and numbers around them.
bool Logged(const engine::LogCapture& log, const std::string& part) {
    return std::any_of(log.Lines().begin(), log.Lines().end(), [&](const engine::LogCapture::Line& line) {
        return line.text.find(part) != std::string::npos;
    });
}

// Measures by packing into a scratch buffer of 1048576 bytes, far beyond the 64000 of a new file,
// so that the oversized world of the growth test fits too. Packing starts at 0, so the returned
// position is the full length, header included.
int RecordsLength(ProgressModels& models) {
    std::vector<std::uint8_t> buffer(1 << 20, 0);
    return models.Container().Serialize(buffer, 0);
}

// The members build on each other in declaration order: dir needs world, service and both paths
// need dir, and log needs the world's Log. Reordering them would use a member before it is
// constructed.
class GameProgressFileTest : public ::testing::Test {
protected:
    engine::World world;
    DataDirectory dir{world, "progress"};
    GameProgressSerializationService service = dir.ProgressService();
    fs::path file = dir.Path() / "GameProgress.dat";
    fs::path backup = dir.Path() / "GameProgress.dat.bak";
    // Listens for the whole test, so its error count adds up over all cases. Loops that expect
    // errors open a capture of their own for each case.
    engine::LogCapture log{world.Get<engine::Log>()};

    // The assertion leaves only this helper when it fails. The calling test is marked as failed
    // but runs on.
    void Save(ProgressModels& models) { ASSERT_TRUE(service.Serialize(models.Container())); }
    // Sorting gives the directory listing a fixed order, so tests can compare it as a whole or by
    // index.
    std::vector<fs::path> SortedFiles() const {
        std::vector<fs::path> files = dir.Files();
        std::sort(files.begin(), files.end());
        return files;
    }
    // The container gives access to the models it was made from: what Deserialize reads through it
    // is found in models afterwards, which is where the tests look.
    ProgressLoadResult Load(ProgressModels& models) {
        GameProgressContainer container = models.Container();
        return service.Deserialize(container);
    }
};
} // namespace

// A missing file with no backup is an ordinary first start, reported as NoFile and without an
// error in the log. The models keep their starting values, such as level 1.
TEST_F(GameProgressFileTest, FirstStartReadsNothingAndTheFirstSaveCreatesA64000ByteFile) {
    EXPECT_EQ(service.FilePath(), file);
    ProgressModels models;
    EXPECT_EQ(Load(models), ProgressLoadResult::NoFile);
    EXPECT_EQ(models.Player.Level.Value(), 1);

    Save(models);
    std::vector<std::uint8_t> bytes = ReadFile(file);
    ASSERT_EQ(bytes.size(), 64000u);
    // The header is eight bytes. The version is stored with its most significant byte first, so
    // version 1 is 0, 0, 0, 1 and byte 3 is the one the version tests change.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<std::uint8_t>{0, 0, 0, 1, 0, 0, 0, 0}));
    int length = RecordsLength(models);
    // The records end at length, and the rest of the 64000 bytes must be zero padding rather than
    // leftovers from memory.
    EXPECT_TRUE(std::all_of(bytes.begin() + length, bytes.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(GameProgressFileTest, RoundTripRestoresEveryStoredModelAndLeavesOperationsAlone) {
    ProgressModels saved;
    saved.Fill();
    // Operations is not stored. Saver and loader hold different amounts, 41 and 17, so a value
    // passing through the file would show up on the loading side.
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
    // Comparing the packed forms covers everything the container stores in one go. Both buffers
    // start as zeros, so their unused tails cannot differ. The single checks further down make
    // sure the two sets are not merely equal because both are empty.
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

// A save lays its records over the bytes already in the file and does not clear what lies behind
// them. Loading must therefore stop where the counts in the records say, not at the end of the
// file or at the first zero.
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
    // Behind the shorter records, each byte up to the end must be the one the first save left
    // there.
    EXPECT_TRUE(
        std::equal(secondBytes.begin() + secondLength, secondBytes.end(), firstBytes.begin() + secondLength));
    // Without this the comparison above could pass on zeros alone. Between the two lengths there
    // must be real record bytes of the first save.
    EXPECT_FALSE(std::all_of(secondBytes.begin() + secondLength, secondBytes.begin() + firstLength,
                             [](std::uint8_t b) { return b == 0; }))
        << "the tail holds the first save's last records";

    ProgressModels loaded;
    ASSERT_EQ(Load(loaded), ProgressLoadResult::Loaded);
    // One building, not three: the stale records behind the end are not picked up.
    EXPECT_EQ(loaded.Buildings.GetBuildings().size(), 1u);
}

TEST_F(GameProgressFileTest, AFileOfAnotherLengthKeepsItsLengthAndAnyVersionIsRead) {
    ProgressModels models;
    models.Fill();
    // The 0xEE filler makes untouched bytes recognisable. Records go over the front, and the last
    // byte must still be 0xEE after the save, which shows that the file is neither cut to 64000
    // nor padded anew.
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
    // The version that was read, 7, is not carried along: a save writes its own version 1.
    EXPECT_EQ(saved[3], 1);
    EXPECT_EQ(saved.back(), 0xEE);
}

TEST_F(GameProgressFileTest, ASaveThatOutgrowsTheFileGrowsItAndReadsBack) {
    ProgressModels models;
    models.Fill();
    int length = RecordsLength(models);
    std::vector<std::uint8_t> valid(64000, 0);
    models.Container().Serialize(valid, 0);
    // A bigger world than the new-file length holds: two thousand trees.
    ProgressModels bigWorld;
    bigWorld.Fill();
    // Ids 100 to 2099 make two thousand trees. The assertion below confirms that their records
    // really pass 64000 bytes, since the last case would prove nothing otherwise.
    for (int id = 100; id < 2100; ++id) {
        bigWorld.Resources.RegisterResource(ResourceKind::Tree, id, Vec3{}, Vec3{}, 5, 5);
    }
    ASSERT_GT(RecordsLength(bigWorld), 64000);

    // The file field holds what is on disk before the first save, where empty means no file at
    // all. The first two cases share one set of models, so the building added in the first is
    // still there in the second.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        ProgressModels* saved;
        std::size_t grownTo;
    };
    // The first file fits the old records exactly, so one more building outgrows it. The second is
    // a byte too short and holds only filler, which does not matter because a save needs no load
    // before it. Both grow to 64000, while the big world needs twice that, 128000.
    std::vector<Case> cases{
        {"a file cut right behind its records", {valid.begin(), valid.begin() + length}, &models, 64000},
        {"a file shorter than the records",
         std::vector<std::uint8_t>(static_cast<std::size_t>(length) - 1, 0x5A), &models, 64000},
        {"a world bigger than a new file", {}, &bigWorld, 128000},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        fs::remove(backup);
        if (!c.file.empty()) {
            WriteFile(file, c.file);
        }
        // One more building than the file was written with.
        c.saved->Buildings.RegisterBuilding(BuildingKind::Bridge, 50 + static_cast<int>(c.file.size() % 7),
                                            Vec3{}, Vec3{}, 1, false, {});
        // The first save grows the file and the second runs over the grown one, which must keep
        // its size instead of growing again.
        Save(*c.saved);
        Save(*c.saved);
        std::vector<std::uint8_t> bytes = ReadFile(file);
        EXPECT_EQ(bytes.size(), c.grownTo);
        // The check starts behind the records, so it also shows that no 0x5A filler of the second
        // case is left: that file was shorter than the records that now cover it.
        EXPECT_TRUE(std::all_of(bytes.begin() + RecordsLength(*c.saved), bytes.end(), [](std::uint8_t b) {
            return b == 0;
        })) << "the grown part is zero, as in a new file";
        ProgressModels loaded;
        ASSERT_EQ(Load(loaded), ProgressLoadResult::Loaded);
        EXPECT_EQ(loaded.Buildings.GetBuildings().size(), c.saved->Buildings.GetBuildings().size());
        EXPECT_EQ(loaded.Resources.GetResources().size(), c.saved->Resources.GetResources().size());
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Before a save replaces a file that loads, that file becomes the backup, so the folder holds the
// current save and the one before it.
TEST_F(GameProgressFileTest, EachSaveKeepsTheOneBeforeAsTheBackupAndAGoodFileStaysInPlace) {
    ProgressModels first;
    first.Fill(1);
    Save(first);
    EXPECT_FALSE(fs::exists(backup)) << "there was nothing to keep";
    std::vector<std::uint8_t> firstBytes = ReadFile(file);
    ProgressModels second;
    second.Fill(2);
    Save(second);
    EXPECT_EQ(ReadFile(backup), firstBytes);

    // A later game loads the file and saves twice: the backup is always the save before the last.
    GameProgressSerializationService later = dir.ProgressService();
    ProgressModels loaded;
    GameProgressContainer container = loaded.Container();
    ASSERT_EQ(later.Deserialize(container), ProgressLoadResult::Loaded);
    std::vector<std::uint8_t> secondBytes = ReadFile(file);
    // One coin makes the new save differ from the last one. With equal contents the backup check
    // could not tell the two apart.
    loaded.Player.CollectResource(ResourceKind::Coins, 1);
    ASSERT_TRUE(later.Serialize(loaded.Container()));
    EXPECT_EQ(ReadFile(backup), secondBytes);
    // The full listing also shows that no temporary file and no file set aside is left behind by
    // normal saving.
    EXPECT_EQ((std::vector<fs::path>{"GameProgress.dat", "GameProgress.dat.bak"}), SortedFiles());
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(GameProgressFileTest, AnUnreadableFileGivesWayToTheBackupWhenThatReadsWhole) {
    ProgressModels older;
    older.Fill(2);
    Save(older);
    ProgressModels newer;
    newer.Fill(3);
    Save(newer);
    std::vector<std::uint8_t> backupBytes = ReadFile(backup);
    // Twenty bytes keep the 8-byte header but end inside the first building group, whose counts
    // and id alone reach to byte 24.
    fs::resize_file(file, 20);

    // A new service stands for the restarted game, which knows nothing of the saves made above.
    GameProgressSerializationService restart = dir.ProgressService();
    ProgressModels loaded;
    GameProgressContainer container = loaded.Container();
    ASSERT_EQ(restart.Deserialize(container), ProgressLoadResult::Loaded);
    EXPECT_EQ(loaded.Buildings.GetBuildings().size(), 2u) << "the save before the damaged one";
    EXPECT_TRUE(Logged(log, "is unreadable"));
    EXPECT_TRUE(Logged(log, "loaded the previous save"));
    std::vector<fs::path> files = SortedFiles();
    // The damaged file is renamed, not deleted, so the main name is free until the next save. In
    // sorted order .bak comes before .corrupt-, hence the two indexes.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], "GameProgress.dat.bak");
    EXPECT_EQ(files[1].string().rfind("GameProgress.dat.corrupt-", 0), 0u);

    // The game goes on from the backup; the backup stays the good save it is.
    ASSERT_TRUE(restart.Serialize(loaded.Container()));
    // This save found no file under the main name, so there was nothing to turn into a backup. Had
    // it moved the damaged file there, the only good save would be gone.
    EXPECT_EQ(ReadFile(backup), backupBytes);

    // With the backup damaged as well, the game starts fresh.
    fs::resize_file(file, 20);
    fs::resize_file(backup, 30);
    ProgressModels fresh;
    GameProgressContainer freshContainer = fresh.Container();
    // The result is Unreadable rather than NoFile, since a game was here even though neither copy
    // loads. The models stay empty.
    EXPECT_EQ(dir.ProgressService().Deserialize(freshContainer), ProgressLoadResult::Unreadable);
    EXPECT_TRUE(Logged(log, "is unreadable too"));
    EXPECT_TRUE(fresh.Buildings.GetBuildings().empty());
}

TEST_F(GameProgressFileTest, AFileThatCannotBeReadIsMovedAsideAndNeverSavedOver) {
    // A folder in the file's place cannot be read; a file too large for a save is refused unread.
    struct Case {
        // The make function puts the obstacle in the file's place, and said is the part of the log
        // line that tells why it was refused.
        const char* name;
        std::function<void()> make;
        const char* said;
    };
    std::vector<Case> cases{
        {"a folder", [&] { fs::create_directories(file / "inside"); }, "not a regular file"},
#ifndef __EMSCRIPTEN__ // its file system cannot make a file of gigabytes
        {"two gigabytes",
         [&] {
             // Resizing extends the empty file without writing gigabytes of data. The size is
             // 2147483648 bytes, one more than a signed 32-bit number holds, and the ull suffix
             // keeps the shift itself from overflowing an int.
             WriteFile(file, {});
             fs::resize_file(file, 2ull << 30);
         },
         "bytes, more than"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : dir.Files()) {
            // The folder case leaves a directory with content behind, which a plain remove would
            // refuse to delete.
            fs::remove_all(dir.Path() / name);
        }
        c.make();
        engine::LogCapture caseLog(world.Get<engine::Log>());
        ProgressModels models;
        EXPECT_EQ(Load(models), ProgressLoadResult::Unreadable);
        EXPECT_TRUE(Logged(caseLog, c.said));
        EXPECT_FALSE(fs::exists(file));
        std::vector<fs::path> files = dir.Files();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].string().rfind("GameProgress.dat.corrupt-", 0), 0u) << files[0];
        // With the obstacle moved aside the main name is free again, so saving has to work at
        // once.
        Save(models);
    }

    // Appearing after the start, such a file is kept too, and the failure said once.
    for (const auto& name : dir.Files()) {
        fs::remove_all(dir.Path() / name);
    }
    fs::create_directories(file / "inside");
    engine::LogCapture saveLog(world.Get<engine::Log>());
    ProgressModels models;
    // Called directly because Save would assert success. There is no load before it here, so the
    // obstacle is met by the save itself, which must fail without moving or emptying the folder.
    // The second failure has the same cause and adds no second error.
    EXPECT_FALSE(service.Serialize(models.Container()));
    EXPECT_FALSE(service.Serialize(models.Container()));
    EXPECT_EQ(saveLog.ErrorCount(), 1);
    EXPECT_TRUE(Logged(saveLog, "Progress not saved"));
    EXPECT_TRUE(fs::exists(file / "inside"));
}

TEST_F(GameProgressFileTest, AMissingFileGivesWayToItsBackupWhichNoFreshGameReplaces) {
    // Gone by hand, or a link left pointing at nothing in a folder that is there.
    struct Case {
        const char* name;
        std::function<void()> remove;
    };
    std::vector<Case> cases{
        {"deleted",
         [&] {
             fs::remove(file);
         }},
        {"a link to nothing",
         [&] {
             fs::remove(file);
             // The directory entry exists but its target does not, so fs::exists reports false
             // although the name is taken. Such a link has to count as a missing file, and later
             // saves have to get past it.
             fs::create_symlink(dir.Path() / "gone.dat", file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : dir.Files()) {
            fs::remove(dir.Path() / name);
        }
        ProgressModels older;
        older.Fill(3);
        // The first save creates the file and the second turns it into the backup. Both hold the
        // same three buildings, so either copy identifies this game.
        Save(older);
        Save(older);
        ASSERT_TRUE(fs::exists(backup));
        c.remove();

        engine::LogCapture caseLog(world.Get<engine::Log>());
        GameProgressSerializationService restart = dir.ProgressService();
        ProgressModels loaded;
        GameProgressContainer container = loaded.Container();
        ASSERT_EQ(restart.Deserialize(container), ProgressLoadResult::Loaded);
        EXPECT_EQ(loaded.Buildings.GetBuildings().size(), 3u);
        EXPECT_TRUE(Logged(caseLog, "is missing; loaded the previous save")) << "and says so";

        // The game goes on from the backup: however often it saves, the backup stays that game.
        for (int save = 0; save < 3; ++save) {
            ASSERT_TRUE(restart.Serialize(loaded.Container()));
        }
        // Taking the main file away again forces the next load to use the backup, which shows what
        // the three saves left in it.
        fs::remove(file);
        ProgressModels again;
        GameProgressContainer againContainer = again.Container();
        ASSERT_EQ(dir.ProgressService().Deserialize(againContainer), ProgressLoadResult::Loaded);
        EXPECT_EQ(again.Buildings.GetBuildings().size(), 3u);
    }

    // A backup that does not load is no game to keep: the game starts fresh and says why.
    for (const auto& name : dir.Files()) {
        fs::remove(dir.Path() / name);
    }
    WriteFile(backup, std::vector<std::uint8_t>(20, 0xFF));
    engine::LogCapture badLog(world.Get<engine::Log>());
    ProgressModels fresh;
    // A missing file alone would be NoFile. The backup that fails to load turns the result into
    // Unreadable.
    EXPECT_EQ(Load(fresh), ProgressLoadResult::Unreadable);
    EXPECT_TRUE(Logged(badLog, "is missing and the previous save"));
    EXPECT_TRUE(fresh.Buildings.GetBuildings().empty());
}

TEST_F(GameProgressFileTest, ABackupSlotThatIsAFolderIsSkippedOnceAndTheProgressStillSaved) {
    struct Case {
        // With inside set the folder holds a file, so it can be neither replaced nor removed as an
        // empty one. With background set the saves go through the writer's thread, which has to
        // behave like a direct save.
        const char* name;
        bool inside;
        bool background;
    };
    for (const Case& c : {Case{"an empty folder, a save at once", false, false},
                          Case{"a folder with a file, a save at once", true, false},
                          Case{"an empty folder, saves in the background", false, true},
                          Case{"a folder with a file, saves in the background", true, true}}) {
        SCOPED_TRACE(c.name);
        for (const auto& name : dir.Files()) {
            fs::remove_all(dir.Path() / name);
        }
        fs::create_directories(backup);
        if (c.inside) {
            WriteFile(backup / "notes.txt", {1, 2, 3});
        }
        ProgressModels first;
        first.Fill(1);
        // This save finds no earlier file and so has no use for the backup slot. It also comes
        // before the capture below, so the one error counted there belongs to the saves of game.
        Save(first);

        engine::LogCapture caseLog(world.Get<engine::Log>());
        GameProgressSerializationService game = dir.ProgressService();
        ProgressModels loaded;
        GameProgressContainer container = loaded.Container();
        ASSERT_EQ(game.Deserialize(container), ProgressLoadResult::Loaded);
        // Each save holds as many buildings as its number, 2 to 4, so the count read back tells
        // which save is on disk.
        for (int save = 2; save <= 4; ++save) {
            ProgressModels next;
            next.Fill(save);
            if (c.background) {
                ASSERT_TRUE(game.SerializeInBackground(next.Container()));
                // The file is reread in the same round, so the write has to be finished first.
                game.FinishBackgroundWrites();
            } else {
                ASSERT_TRUE(game.Serialize(next.Container()));
            }
            ProgressModels reread;
            GameProgressContainer rereadContainer = reread.Container();
            // A separate service does the reading, which leaves the state of game alone. That
            // state matters here, since the error must be said once over three saves.
            ASSERT_EQ(dir.ProgressService().Deserialize(rereadContainer), ProgressLoadResult::Loaded);
            EXPECT_EQ(reread.Buildings.GetBuildings().size(), static_cast<std::size_t>(save))
                << "the main save happens";
        }
        ASSERT_EQ(caseLog.ErrorCount(), 1) << "said once";
        EXPECT_TRUE(Logged(caseLog, "The previous save is not kept"));
        EXPECT_TRUE(Logged(caseLog, "GameProgress.dat.bak: Is a directory"));
        EXPECT_TRUE(fs::is_directory(backup));
        EXPECT_EQ(fs::exists(backup / "notes.txt"), c.inside);
    }
}

// The browser copies the data directory to its storage on this notice, so a reload finds the save.
TEST_F(GameProgressFileTest, ThePlatformHearsOfEachSaveWrittenOrDiscardedAndOfNoFailedOne) {
    int told = 0;
    // The delegate is given the address of this lambda, so it has to be a named object that exists
    // for as long as saves are made here, not a temporary.
    auto count = [&told] {
        ++told;
    };
    world.Get<engine::Platform>().DataWritten().Subscribe(engine::Delegate<void()>::FromCallable(&count));
    ProgressModels models;
    Save(models);
    Save(models);
    EXPECT_EQ(told, 2);
    // A save written on the writer's thread is told once it is on disk, never before.
    ASSERT_TRUE(service.SerializeInBackground(models.Container()));
    // The count is compared only after this call, when the write is known to be done. Checked
    // earlier, the result would depend on the speed of the writer's thread.
    service.FinishBackgroundWrites();
    EXPECT_EQ(told, 3);
    ASSERT_TRUE(service.DeleteFile());
    EXPECT_EQ(told, 4) << "a reset changes the folder as much as a save";

    // The reset has just freed the name, so a folder can take it and make the next save fail. The
    // count must stay at 4, because nothing in the data changed.
    fs::create_directories(file / "in the way");
    EXPECT_FALSE(service.Serialize(models.Container()));
    EXPECT_EQ(told, 4);
}

TEST_F(GameProgressFileTest, AnUnreadableFileLeavesTheModelsUntouchedAndIsKeptAside) {
    ProgressModels good;
    good.Fill();
    std::vector<std::uint8_t> valid(64000, 0);
    int length = good.Container().Serialize(valid, 0);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // The record the log must name as the place of failure. It is null where the test does not
        // tie the cut to one particular record.
        const char* record;
    };
    // The changed byte is at 8 + 16 + 38 = 62, the most significant one of the count, which
    // becomes at least 2130706432. Such a count must be refused before anything is read or
    // reserved by it.
    std::vector<std::uint8_t> hugeCount = valid;
    // The first building's cost count: after the header (8), the kind group's counts and id (16)
    // and the building's fixed fields (38).
    hugeCount[8 + 16 + 38] = 0x7F;
    std::vector<std::uint8_t> truncatedPlayer(valid.begin(), valid.begin() + length - 200);
    // The tutorial's arrow count, the first field of the last record, made negative.
    std::vector<std::uint8_t> tutorialRecord(4096, 0);
    // The tutorial record is the last one, so it begins at the total length minus its own: with
    // 1000 bytes in all and 120 for the tutorial, that is 880. Four bytes of 0xFF there read as
    // the count -1.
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
        // The models start with contents of their own, so a load that clears them first or fills
        // them as it goes is noticed. The files that break only in the tutorial are the sharpest
        // test, since all records before it are readable by then.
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
        // The file set aside keeps its exact bytes, so nothing of the player's data is lost by the
        // refusal.
        EXPECT_EQ(ReadFile(dir.Path() / files[0]), c.bytes);

        // The next save starts a fresh file and leaves the bad one where it is.
        Save(models);
        EXPECT_EQ(ReadFile(file).size(), 64000u);
        // The two are the new save and the bad file. There is no backup, because the main name was
        // empty when the save was made.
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
    // The leftover lies beside the save under a name ending in this process's id. Loading must go
    // by the main name alone and ignore it.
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
    // Tree 77 exists only in the second save, so finding it shows that the new bytes arrived and
    // not the old file or the leftover.
    EXPECT_TRUE(again.Resources.IsResourceAvailable(ResourceKind::Tree, 77));
}

// Each case spoils one value in an otherwise valid set and saves it normally. Saving does not
// object to such values, so it is the load that has to check them and name the record concerned.
TEST_F(GameProgressFileTest, AFileHoldingWhatTheGameNeverWritesIsUnreadable) {
    struct Case {
        const char* name;
        std::function<void(ProgressModels&)> damage;
        const char* record;
    };
    // Not a number compares false with everything, so a check such as "below 0" lets it through,
    // and infinity passes the same check as a large positive value. Both need a test of their own
    // when read.
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Kinds and states outside the enums are cast from plain integers, since no named value gives
    // them. Offer state 129 is 128 + 1, a high bit added to a low one, so a check that looks at
    // the low bits alone would miss it.
    std::vector<Case> cases{
        {"level 0", [](ProgressModels& m) { m.Player.Level = 0; }, "player"},
        {"negative experience", [](ProgressModels& m) { m.Player.Experience = -1; }, "player"},
        {"no experience to a level", [](ProgressModels& m) { m.Player.MaxExperience = 0; }, "player"},
        {"speed not a number", [&](ProgressModels& m) { m.Player.Speed = notANumber; }, "player"},
        {"negative speed", [](ProgressModels& m) { m.Player.Speed = -4.0f; }, "player"},
        {"negative axe power", [](ProgressModels& m) { m.Player.MainDigTool->Power = -1; }, "player"},
        {"infinite recharge", [&](ProgressModels& m) { m.Player.MainDigTool->Recharge = infinity; },
         "player"},
        {"axe kind", [](ProgressModels& m) { m.Player.MainDigTool->Kind = static_cast<DigToolKind>(3); },
         "player"},
        {"negative wood", [](ProgressModels& m) { m.Player.GetResource(ResourceKind::Wood).Amount = -5; },
         "player"},
        {"negative magnet", [](ProgressModels& m) { m.Player.MagnetResourcesPower = -1.0f; }, "player"},
        {"negative amount paid",
         [](ProgressModels& m) { m.Buildings.GetBuildings()[0]->Costs[0]->Amount = -50; }, "buildings"},
        {"drop kind", [](ProgressModels& m) { m.Drop.PlacedDrop[0]->Kind = static_cast<DropKind>(6); },
         "drop"},
        {"offer state 0", [](ProgressModels& m) { m.Offers.Offers[0]->State = static_cast<OfferState>(0); },
         "offers"},
        {"offer state bit 2",
         [](ProgressModels& m) { m.Offers.Offers[0]->State = static_cast<OfferState>(2); }, "offers"},
        {"offer state 128",
         [](ProgressModels& m) { m.Offers.Offers[0]->State = static_cast<OfferState>(129); }, "offers"},
        {"offer kind", [](ProgressModels& m) { m.Offers.Offers[0]->Kind = static_cast<OfferKind>(5); },
         "offers"},
        {"negative stock", [](ProgressModels& m) { m.Sawmills.GetSawmillResource(6)->Amount = -1; },
         "sawmills"},
        {"sawmill cooldown", [&](ProgressModels& m) { m.Sawmills.AccumulateCooldown = notANumber; },
         "sawmills"},
        {"negative upgrade price",
         [](ProgressModels& m) { m.Upgrades.GetUpgrade(UpgradeKind::DropMagnet, 2)->Price = -100; },
         "upgrades"},
        {"upgrade level 0",
         [](ProgressModels& m) { m.Upgrades.GetUpgrade(UpgradeKind::DropMagnet, 3)->Level = 0; }, "upgrades"},
        {"tutorial target type",
         [](ProgressModels& m) {
             m.Tutorial.GetPhase(1)->AddAction(1, TutorialActionKind::MarkArrow,
                                               static_cast<TutorialTargetType>(4), 0, 1, 0.0f);
         },
         "tutorial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : dir.Files()) {
            fs::remove(dir.Path() / name);
        }
        ProgressModels damaged;
        damaged.Fill();
        c.damage(damaged);
        Save(damaged);
        engine::LogCapture caseLog(world.Get<engine::Log>());
        ProgressModels loaded;
        EXPECT_EQ(Load(loaded), ProgressLoadResult::Unreadable);
        EXPECT_TRUE(Logged(caseLog, std::string("the ") + c.record + " record at offset"));
        // The buildings stay empty even when the spoiled value is in a later record, so nothing is
        // handed over before the whole file has been accepted.
        EXPECT_TRUE(loaded.Buildings.GetBuildings().empty());
        EXPECT_FALSE(fs::exists(file)) << "kept aside";
    }

    // A file of zero bytes is no save either.
    WriteFile(file, std::vector<std::uint8_t>(64000, 0));
    ProgressModels zeroed;
    EXPECT_EQ(Load(zeroed), ProgressLoadResult::Unreadable);
    EXPECT_TRUE(Logged(log, "the level is 0, below 1"));
}

TEST_F(GameProgressFileTest, EveryReadingTheGameDefinesStillLoads) {
    ProgressModels saved;
    saved.Fill();
    // Declined after the video was watched, and an experience no award can add to.
    saved.Offers.Offers[0]->State = OfferState::Declined | OfferState::AdsWatched;
    saved.Player.Experience = std::numeric_limits<int>::max();
    std::vector<std::uint8_t> bytes(64000, 0);
    // The length also locates the flag changed below. The two empty counts behind it take 4 bytes
    // each and fill the last 8, so the flag is at length - 9: byte 991 of 1000.
    int length = saved.Container().Serialize(bytes, 0);
    bytes[3] = 9; // any version
    // The last phase's completed flag, before its two empty counts: a byte other than 1 is false.
    bytes[static_cast<std::size_t>(length) - 9] = 2;
    WriteFile(file, bytes);

    ProgressModels loaded;
    ASSERT_EQ(Load(loaded), ProgressLoadResult::Loaded);
    EXPECT_EQ(loaded.Offers.Offers[0]->State, OfferState::Declined | OfferState::AdsWatched);
    EXPECT_EQ(loaded.Player.Experience.Value(), std::numeric_limits<int>::max());
    EXPECT_FALSE(loaded.Tutorial.GetPhase(2)->IsCompleted);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Values a world may give the game and its rules read, so a save holding them is a save.
TEST_F(GameProgressFileTest, ValuesAWorldMayHoldLoadWithTheirReading) {
    struct Case {
        const char* name;
        std::function<void(ProgressModels&)> change;
        std::function<void(const ProgressModels&)> expect;
    };
    // The line to the refused values is fine: a building's negative total price loads, while a
    // negative amount paid is refused. The values must come back unchanged, not clamped to zero or
    // replaced by a default.
    const std::vector<Case> cases{
        {"negative price",
         [](ProgressModels& m) { m.Buildings.GetBuildings()[0]->Costs[0]->TotalAmount = -50; },
         [](const ProgressModels& m) {
             EXPECT_EQ(m.Buildings.GetBuildings()[0]->Costs[0]->TotalAmount.Value(), -50);
         }},
        {"negative tree",
         [](ProgressModels& m) {
             m.Resources.GetResources()[0]->Amount = -1;
             m.Resources.GetResources()[0]->TotalAmount = -7;
         },
         [](const ProgressModels& m) {
             EXPECT_EQ(m.Resources.GetResources()[0]->Amount.Value(), -1);
             EXPECT_EQ(m.Resources.GetResources()[0]->TotalAmount.Value(), -7);
         }},
        {"tutorial action kind",
         [](ProgressModels& m) {
             m.Tutorial.GetPhase(1)->AddAction(1, static_cast<TutorialActionKind>(5),
                                               TutorialTargetType::Building, 0, 1, 0.0f);
         },
         [](const ProgressModels& m) {
             // The added action is the last in its phase, so back() finds it. The kind is compared
             // as an integer because 5 has to survive as a bare number.
             EXPECT_EQ(static_cast<int>(m.Tutorial.GetPhase(1)->Actions.back().Kind), 5);
         }},
        {"tutorial condition kind",
         [](ProgressModels& m) {
             m.Tutorial.GetPhase(2)->AddCondition(1, static_cast<TutorialConditionKind>(-1), 0, 1, false);
         },
         [](const ProgressModels& m) {
             EXPECT_EQ(static_cast<int>(m.Tutorial.GetPhase(2)->Conditions.back().Kind), -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressModels saved;
        saved.Fill();
        c.change(saved);
        Save(saved);
        ProgressModels loaded;
        ASSERT_EQ(Load(loaded), ProgressLoadResult::Loaded);
        c.expect(loaded);
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(GameProgressFileTest, ASaveInTheBackgroundWritesWhatASaveAtOnceWouldAndKeepsTheBackup) {
    ProgressModels first;
    first.Fill(3);
    Save(first);
    std::vector<std::uint8_t> firstBytes = ReadFile(file);

    GameProgressSerializationService game = dir.ProgressService();
    ProgressModels loaded;
    GameProgressContainer container = loaded.Container();
    ASSERT_EQ(game.Deserialize(container), ProgressLoadResult::Loaded);
    // Fewer records than the file holds: the first save's tail stays behind them.
    ProgressModels smaller;
    smaller.Fill(1);
    ASSERT_TRUE(game.SerializeInBackground(smaller.Container()));
    game.FinishBackgroundWrites();
    // The expected file is built by hand as a direct save would leave it: the old bytes with the
    // smaller set's records laid over the front. This shows that the background path keeps the
    // tail too.
    std::vector<std::uint8_t> expected = firstBytes;
    smaller.Container().Serialize(expected, 0);
    EXPECT_EQ(ReadFile(file), expected);
    EXPECT_EQ(ReadFile(backup), firstBytes);

    // The coins make this save differ from the one before, so the backup can be recognised as the
    // previous save.
    smaller.Player.CollectResource(ResourceKind::Coins, 5);
    ASSERT_TRUE(game.SerializeInBackground(smaller.Container()));
    game.FinishBackgroundWrites();
    EXPECT_EQ(ReadFile(backup), expected);
    EXPECT_EQ(log.ErrorCount(), 0);

    // A write that fails is said once, by the next save or the next look.
    fs::remove(file);
    fs::create_directories(file / "inside");
    // Both calls return true although the write cannot succeed: the result means that the save was
    // accepted, and the failure is known only once the writer has tried. Two failures with one
    // cause still give a single error.
    ASSERT_TRUE(game.SerializeInBackground(smaller.Container()));
    ASSERT_TRUE(game.SerializeInBackground(smaller.Container()));
    game.FinishBackgroundWrites();
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(Logged(log, "Is a directory"));
}

TEST_F(GameProgressFileTest, DiscardingTheProgressTakesTheBackupAndAnyWriteUnderWayWithIt) {
    ProgressModels models;
    models.Fill(2);
    Save(models);
    GameProgressSerializationService game = dir.ProgressService();
    GameProgressContainer container = models.Container();
    ASSERT_EQ(game.Deserialize(container), ProgressLoadResult::Loaded);
    ASSERT_TRUE(game.SerializeInBackground(models.Container()));
    // The delete follows the background save without waiting, so the write may still be under way.
    // It must not put the file back afterwards.
    ASSERT_TRUE(game.DeleteFile());
    game.FinishBackgroundWrites();
    // The check waits until the writer is finished, since an empty folder before that could still
    // be filled. It covers the save, the backup and any temporary file.
    EXPECT_TRUE(dir.Files().empty()) << "no file brings the discarded game back";
}
