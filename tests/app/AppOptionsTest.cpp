/*
 * Runs the startup steps shared by the app's commands against a scratch data directory, and the
 * parsing that comes before them. ApplyCommonOptions ties the directory to the world it is given
 * and clears out unfinished save files, while ParseCommandLine turns down an empty directory
 * argument. The fixture gives each test a fresh path and the content directory from the
 * environment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;

namespace {

class AppOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory;
        // the removal below clears what an earlier process with the same id left.
        _dir = fs::temp_directory_path() / ("ti-app-options-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
        ASSERT_NE(content, nullptr);
        options.dataDir = _dir;
        options.contentDir = content;
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path _dir;
    AppOptions options;
};

TEST_F(AppOptionsTest, OneGamePerDataDirectoryForAsLongAsItsWorldLives) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser build has no lock on its data directory";
#endif
    {
        // The inner block bounds the lifetime of both worlds: the directory is taken while first
        // lives and must be free again once the block has ended.
        engine::World first;
        ApplyCommonOptions(options, first);
        engine::World second;
        try {
            ApplyCommonOptions(options, second);
            ADD_FAILURE() << "a second game took the same data directory";
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()), "another game is already running on " + _dir.string());
        }
    }
    engine::World later;
    EXPECT_NO_THROW(ApplyCommonOptions(options, later));
}

TEST_F(AppOptionsTest, WhatKilledSavesLeftBehindIsRemovedAtTheStart) {
    // An ofstream makes no directories. Without this the leftovers would silently not be written,
    // and the checks that they are gone would prove nothing.
    fs::create_directories(_dir / "Models");
    for (fs::path leftover : {_dir / "GameProgress.dat.tmp-31337", _dir / "GameProgress.dat.bak.tmp-31337",
                              _dir / "Models" / "CrossContextModel.dat.tmp-8"}) {
        std::ofstream(leftover) << "torn";
    }
    std::ofstream(_dir / "GameProgress.dat") << "kept";
    engine::World world;
    ApplyCommonOptions(options, world);
    EXPECT_FALSE(fs::exists(_dir / "GameProgress.dat.tmp-31337"));
    EXPECT_FALSE(fs::exists(_dir / "GameProgress.dat.bak.tmp-31337"));
    EXPECT_FALSE(fs::exists(_dir / "Models" / "CrossContextModel.dat.tmp-8"));
    EXPECT_TRUE(fs::exists(_dir / "GameProgress.dat"));
}

TEST_F(AppOptionsTest, AnEmptyDataDirectoryIsAMistakeNotTheDefault) {
    for (const char* command : {"simulate", "play"}) {
        SCOPED_TRACE(command);
        const char* argv[] = {"timber-isles", command, "--data-dir", ""};
        CommandLineRequest request = ParseCommandLine(4, argv);
        EXPECT_EQ(request.exitStatus, 2);
        EXPECT_FALSE(request.run);
    }
    const std::string given = _dir.string();
    const char* argv[] = {"timber-isles", "simulate", "--data-dir", given.c_str()};
    // The same option with a real path passes, so it was the emptiness that brought status 2.
    EXPECT_FALSE(ParseCommandLine(4, argv).exitStatus);
}

} // namespace
