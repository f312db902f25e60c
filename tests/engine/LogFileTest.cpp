/*
 * Drives engine::Log through a real file in the temp directory, then reads the file back to check
 * its text, its size limit and the older file kept beside it. The fixture points the log at the
 * file with both echoes off, and detaches it before the directory is removed. A full file has to
 * be replaced in two situations: while messages are being written, and when a file that is already
 * full is opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/platform/Log.h"

namespace fs = std::filesystem;

namespace {

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("ti-log-file-" + std::to_string(::getpid()));
        // A directory left by an earlier process with the same id would otherwise add its files to
        // the listing one test checks.
        fs::remove_all(_dir);
        log.SetEchoMessages(false);
        log.SetEchoErrors(false);
        // Nothing here creates _dir, so the tests also depend on the log making the missing
        // directory.
        log.SetFile(_dir / "timber-isles.log");
    }
    void TearDown() override {
        log.SetFile({});
        fs::remove_all(_dir);
    }
    std::vector<std::string> Lines(const fs::path& path) const {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    fs::path _dir;
    engine::Log log;
};

TEST_F(LogFileTest, TheFileHoldsTheTextsAloneWhateverTheirLevel) {
    log.Message("Opened Sawmill-2");
    log.Error("Progress not saved to /x: No space left on device");
    EXPECT_EQ(
        Lines(_dir / "timber-isles.log"),
        (std::vector<std::string>{"Opened Sawmill-2", "Progress not saved to /x: No space left on device"}));
}

TEST_F(LogFileTest, AFullFileStartsAfreshAndOnlyTheOneBeforeIsKept) {
    const std::string line(999, 'x');
    // With its newline a line takes 1000 bytes, so 1048576 / 1000 + 1 = 1049 lines make 1049000
    // bytes, just past the limit. Three such fills replace the kept file at least once.
    const int linesPerMegabyte = (1 << 20) / 1000 + 1;
    for (int i = 0; i < 3 * linesPerMegabyte; ++i) {
        log.Message(line);
    }
    log.Message("the last line");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(_dir)) {
        files.push_back(entry.path().filename());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<fs::path>{"timber-isles.log", "timber-isles.log.1"}));
    EXPECT_GE(fs::file_size(_dir / "timber-isles.log.1"), 1u << 20);
    EXPECT_LE(fs::file_size(_dir / "timber-isles.log.1"), (1u << 20) + 1000);
    EXPECT_EQ(Lines(_dir / "timber-isles.log").back(), "the last line");

    // A full file left by an earlier run starts afresh at the next opening, too.
    log.SetFile({});
    // The temporary stream closes at the end of this statement, so its bytes are in the file
    // before the log opens it again.
    std::ofstream(_dir / "timber-isles.log", std::ios::app) << std::string(1 << 20, 'y') << '\n';
    log.SetFile(_dir / "timber-isles.log");
    log.Message("next run");
    EXPECT_EQ(Lines(_dir / "timber-isles.log"), (std::vector<std::string>{"next run"}));
}

} // namespace
