/*
 * Checks, with real files under the temp directory, where a platform looks for its preferences and
 * logs and what becomes of files an older layout left in the data directory. The fixture names
 * separate data, config and state folders. Most tests fill the data folder, start a world on the
 * folders, then compare what the platform reports with what is on disk. Where a test reads files
 * back that a world has written, that world lives in an inner block, so it has ended first. The
 * default folders are tested apart from the fixture, through environment variables of the whole
 * process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a comparison with non-empty text also
// fails when the file is missing.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The stream is a temporary that closes at the end of its statement,
// so the text can be read back as soon as this returns.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A data directory as the game before the XDG folders left it: everything in one place.
class PlatformFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        _root = fs::temp_directory_path() / ("ti-folders-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        // The folders are only named here, not created, so a test can put a file in their way or
        // check that none was made.
        folders = {_root / "share" / "timber-isles", _root / "config" / "timber-isles",
                   _root / "state" / "timber-isles"};
    }
    void TearDown() override {
        // With an error code the removal reports failure instead of throwing out of the teardown.
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }

    // The files an older game kept in its data directory.
    void WriteOldFiles() {
        WriteText(folders.data / "preferences.txt", "MusicVolume=i:3\n");
        WriteText(folders.data / "timber-isles.log", "the last run\n");
        WriteText(folders.data / "timber-isles.log.1", "the run before\n");
        WriteText(folders.data / "GameProgress.dat", "progress");
    }

    // Starts a world on the folders, as the game does at start-up.
    void Start(engine::World& world) {
        engine::Platform& platform = world.Get<engine::Platform>();
        platform.SetIdentity({"timber-isles", "1", "GameConfig.dat", {}});
        platform.SetFolders(folders);
    }

    fs::path _root;
    // A test may change these before it calls Start, which hands them to the platform.
    engine::PlatformFolders folders;
};

TEST_F(PlatformFoldersTest, AnUpgradeMovesThePreferencesAndLogsOutOfTheDataDirectoryAndKeepsTheRest) {
    WriteOldFiles();
    {
        engine::World world;
        Start(world);
        engine::Platform& platform = world.Get<engine::Platform>();
        EXPECT_EQ(platform.PreferencesFile(), folders.config / "preferences.txt");
        EXPECT_EQ(platform.LogFile(), folders.state / "timber-isles.log");
        EXPECT_EQ(platform.Preferences().GetInt("MusicVolume"), 3);
        world.Get<engine::Log>().Message("this run");
    }
    // The moved log is continued, not begun anew: the old line comes first and this run's message
    // after it.
    EXPECT_EQ(ReadText(folders.state / "timber-isles.log"), "the last run\nthis run\n");
    EXPECT_EQ(ReadText(folders.state / "timber-isles.log.1"), "the run before\n");
    EXPECT_TRUE(fs::exists(folders.config / "preferences.txt"));
    for (const char* moved : {"preferences.txt", "timber-isles.log", "timber-isles.log.1"}) {
        EXPECT_FALSE(fs::exists(folders.data / moved)) << moved;
    }
    EXPECT_EQ(ReadText(folders.data / "GameProgress.dat"), "progress") << "the progress stays";

    // The next start finds them in their new places and moves nothing back.
    engine::World again;
    Start(again);
    EXPECT_EQ(again.Get<engine::Platform>().Preferences().GetInt("MusicVolume"), 3);
    EXPECT_FALSE(fs::exists(folders.data / "preferences.txt"));
}

TEST_F(PlatformFoldersTest, WhatIsAlreadyInTheNewPlaceWinsAndTheOldCopyIsLeftAlone) {
    WriteOldFiles();
    // The two copies differ so that the number read tells which was used: 9 from the config
    // folder, 3 from the data folder.
    WriteText(folders.config / "preferences.txt", "MusicVolume=i:9\n");
    engine::World world;
    Start(world);
    EXPECT_EQ(world.Get<engine::Platform>().Preferences().GetInt("MusicVolume"), 9);
    EXPECT_EQ(ReadText(folders.data / "preferences.txt"), "MusicVolume=i:3\n");
}

// The new folder cannot be made (a file stands in its way): the old files stay, whole, and are
// used where they are, and a later start that can moves them.
TEST_F(PlatformFoldersTest, AMoveThatFailsLosesNothingAndTheGameUsesTheOldPlace) {
    WriteOldFiles();
    // A plain file now has the very path the folder needs, so no directory can be made there,
    // whatever rights the test runs with.
    WriteText(folders.config, "in the way");
    WriteText(folders.state, "in the way");
    {
        engine::World world;
        // The capture has to exist before Start, or errors logged during the start would not be
        // counted.
        engine::LogCapture log(world.Get<engine::Log>());
        Start(world);
        engine::Platform& platform = world.Get<engine::Platform>();
        EXPECT_EQ(platform.PreferencesFile(), folders.data / "preferences.txt");
        EXPECT_EQ(platform.LogFile(), folders.data / "timber-isles.log");
        EXPECT_EQ(platform.Preferences().GetInt("MusicVolume"), 3);
        // Three files should have moved: the preferences, the log and the log before it. The
        // progress file belongs in the data folder and adds no error.
        EXPECT_EQ(log.ErrorCount(), 3) << "each file that stayed says so";
        // Written while the old place is in use, so reading 5 after the later start shows that the
        // move took the current file along.
        platform.Preferences().SetInt("SoundVolume", 5);
        EXPECT_TRUE(platform.Preferences().Flush());
    }
    EXPECT_EQ(ReadText(folders.data / "timber-isles.log.1"), "the run before\n");
    // Looks for the old line only, since the run may have added lines of its own.
    EXPECT_NE(ReadText(folders.data / "timber-isles.log").find("the last run\n"), std::string::npos);

    fs::remove(folders.config);
    fs::remove(folders.state);
    engine::World later;
    Start(later);
    EXPECT_EQ(later.Get<engine::Platform>().Preferences().GetInt("SoundVolume"), 5);
    EXPECT_EQ(ReadText(folders.state / "timber-isles.log.1"), "the run before\n");
    EXPECT_FALSE(fs::exists(folders.data / "preferences.txt"));
}

// Where the folders are on different file systems a rename cannot move a file: it is copied whole
// and the old one removed.
TEST_F(PlatformFoldersTest, AMoveAcrossFileSystemsCopiesTheFileWhole) {
    struct stat temp {
    }, shm{};
    // Different device numbers mean different file systems. They are compared only once both calls
    // have succeeded; on a single file system the test would prove nothing, so it is skipped.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(fs::temp_directory_path().c_str(), &temp) != 0 ||
        temp.st_dev == shm.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    WriteOldFiles();
    // Only the config folder goes to the other file system, so the preferences are the file that
    // has to cross.
    folders.config = fs::path("/dev/shm") / ("ti-folders-config-" + std::to_string(::getpid()));
    {
        engine::World world;
        Start(world);
        EXPECT_EQ(world.Get<engine::Platform>().Preferences().GetInt("MusicVolume"), 3);
    }
    EXPECT_EQ(ReadText(folders.config / "preferences.txt"), "MusicVolume=i:3\n");
    EXPECT_FALSE(fs::exists(folders.data / "preferences.txt"));
    // This folder lies outside the fixture's root, so the teardown does not reach it. The checks
    // above do not end the test when they fail, so this line still runs.
    fs::remove_all(folders.config);
}

// --data-dir: one folder holds everything, as it always did.
TEST_F(PlatformFoldersTest, OneFolderForAllMovesNothing) {
    WriteOldFiles();
    engine::World world;
    // Start is not used here because it would set the three separate folders.
    world.Get<engine::Platform>().SetIdentity({"timber-isles", "1", "GameConfig.dat", {}});
    world.Get<engine::Platform>().SetDataDirectory(folders.data);
    EXPECT_EQ(world.Get<engine::Platform>().PreferencesFile(), folders.data / "preferences.txt");
    EXPECT_EQ(world.Get<engine::Platform>().LogFile(), folders.data / "timber-isles.log");
    EXPECT_FALSE(fs::exists(folders.config));
    EXPECT_FALSE(fs::exists(folders.state));
}

TEST(PlatformDefaultFoldersTest, TheXdgVariablesNameTheFoldersAndHomeStandsInForThem) {
    const engine::AppIdentity identity{"timber-isles", "1", "GameConfig.dat", {}};
    const char* names[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"};
    // An optional tells a variable that was unset from one set to an empty text, and the copy
    // stays valid when the environment changes.
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    ::setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
    ::setenv("XDG_STATE_HOME", "", 1); // empty is unset
    engine::PlatformFolders folders = engine::Platform::DefaultFolders(identity);
    EXPECT_EQ(folders.data, "/xdg/data/timber-isles");
#ifdef __EMSCRIPTEN__
    // The browser stores one folder for the player, so its settings and log stay in it.
    EXPECT_EQ(folders.config, folders.data);
    EXPECT_EQ(folders.state, folders.data);
#else
    EXPECT_EQ(folders.config, "/xdg/config/timber-isles");
    EXPECT_EQ(folders.state, "/home/player/.local/state/timber-isles");
    ::unsetenv("XDG_CONFIG_HOME");
    // An unset variable falls back to a folder under HOME, just as the empty one did for the state
    // folder.
    EXPECT_EQ(engine::Platform::DefaultFolders(identity).config, "/home/player/.config/timber-isles");
#endif
    // Later tests in the same process see the same environment, so each variable gets its old
    // value back or is unset again.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i]) {
            ::setenv(names[i], saved[i]->c_str(), 1);
        } else {
            ::unsetenv(names[i]);
        }
    }
}

} // namespace
