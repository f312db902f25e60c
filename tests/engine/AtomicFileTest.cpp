/*
 * Checks on a real file system that a file is replaced whole or left as it was, whatever its name
 * leads to: a plain file, a link, a pipe, a device or a folder. Many tests count the entries of a
 * folder afterwards, which shows a temporary file left behind even when the content is right. The
 * background writer does such replacements on its own thread: Submit hands over a write, and Wait
 * must come before its results are taken or the file is read. Removing temporary files left by
 * other processes is tested here as well.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/LeftoverTemporaryFiles.h"

namespace fs = std::filesystem;

namespace {

class AtomicFileTargetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together keep tests apart that run at the same time in separate
        // processes.
        _dir = fs::temp_directory_path() /
               ("ti-atomic-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    static std::string Read(const fs::path& path) {
        std::vector<unsigned char> bytes;
        // A fatal assertion cannot be used in a function that returns a value, so a failed read is
        // recorded and the test goes on with whatever was read.
        EXPECT_TRUE(engine::ReadWholeFile(path, bytes)) << path;
        return std::string(bytes.begin(), bytes.end());
    }
    static void Write(const fs::path& path, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before the next step looks at it.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Counts direct entries, links among them, without going into subfolders.
    int EntriesIn(const fs::path& folder) const {
        return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path _dir;
};

TEST_F(AtomicFileTargetsTest, AFailedReplaceNamesTheRealError) {
    // A folder with something in it cannot be replaced by a file, so the write fails at its last
    // step, when the temporary file already exists.
    fs::create_directories(_dir / "GameProgress.dat" / "inside");
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(_dir / "GameProgress.dat", "x", 1, &error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    // "Success" is the text for error number zero; it would appear if the number were read after
    // clean-up had reset it.
    EXPECT_EQ(error.find("Success"), std::string::npos) << error;
    EXPECT_EQ(EntriesIn(_dir), 1) << "no temporary file is left behind";
}

TEST_F(AtomicFileTargetsTest, ALinkIsFollowedAndTheTargetReplacedBesideItself) {
    fs::create_directories(_dir / "real");
    fs::create_directories(_dir / "data");
    Write(_dir / "real" / "save.dat", "old");
    // A relative link counts from the folder it stands in, here data, and not from the working
    // folder of the process.
    fs::create_symlink("../real/save.dat", _dir / "data" / "GameProgress.dat");

    ASSERT_TRUE(engine::WriteFileAtomically(_dir / "data" / "GameProgress.dat", "new", 3));
    EXPECT_TRUE(fs::is_symlink(_dir / "data" / "GameProgress.dat")) << "the link stays a link";
    EXPECT_EQ(Read(_dir / "real" / "save.dat"), "new");
    // The temporary file belongs beside the real target, because a rename cannot cross file
    // systems and a link may lead to another one.
    EXPECT_EQ(EntriesIn(_dir / "real"), 1);
    EXPECT_EQ(EntriesIn(_dir / "data"), 1);
}

// The progress file may be a link to a file elsewhere, on this file system or another (where no
// hard link reaches and the previous file is copied). On both, a link in the previous file's place is
// replaced by the kept file, and what it pointed at is never written.
TEST_F(AtomicFileTargetsTest, ALinkInThePreviousFilesPlaceIsReplacedNeverWrittenThrough) {
    struct Case {
        const char* name;
        fs::path folder;
    };
    std::vector<Case> cases{{"one file system", _dir / "real"}};
    struct stat shm {
    }, here{};
    const fs::path other = fs::path("/dev/shm") / ("ti-atomic-link-" + std::to_string(::getpid()));
    // Different device numbers prove two file systems. Where /dev/shm is missing or shares the
    // file system of the test folder, the second case would repeat the first, so it is left out.
    if (::stat("/dev/shm", &shm) == 0 && ::stat(_dir.c_str(), &here) == 0 && shm.st_dev != here.st_dev) {
        cases.push_back({"another file system", other});
    } else {
        std::cout << "no second file system at /dev/shm: the copy is not tried\n";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the data folder, so the links made by the first would make creating them
        // again fail in the second.
        fs::remove_all(_dir / "data");
        fs::remove_all(c.folder);
        fs::create_directories(_dir / "data");
        fs::create_directories(c.folder);
        Write(_dir / "passwd", "root:x:0:0");
        Write(c.folder / "save.dat", "first");
        const fs::path file = _dir / "data" / "GameProgress.dat";
        const fs::path previous = _dir / "data" / "GameProgress.dat.bak";
        fs::create_symlink(c.folder / "save.dat", file);
        // Opening this name for writing would follow the link and overwrite passwd, so the kept
        // file has to take the place of the name itself.
        fs::create_symlink(_dir / "passwd", previous);

        ASSERT_TRUE(engine::WriteFileAtomicallyKeepingPrevious(file, previous, "second", 6));
        EXPECT_EQ(Read(_dir / "passwd"), "root:x:0:0") << "the link's target is left alone";
        EXPECT_FALSE(fs::is_symlink(previous));
        EXPECT_EQ(Read(previous), "first");
        EXPECT_TRUE(fs::is_symlink(file)) << "the file's own link is followed";
        EXPECT_EQ(Read(c.folder / "save.dat"), "second");
        // The link and the kept file make two; a third entry would be a temporary file.
        EXPECT_EQ(EntriesIn(_dir / "data"), 2);
        EXPECT_EQ(EntriesIn(c.folder), 1);
    }
    // This folder lies outside the test folder, so TearDown does not reach it.
    fs::remove_all(other);
}

TEST_F(AtomicFileTargetsTest, ALinkToAMissingFolderFailsAndNoFolderIsCreated) {
    fs::create_directories(_dir / "data");
    const fs::path file = _dir / "data" / "GameProgress.dat";
    fs::create_symlink(_dir / "nonexistent" / "deeper" / "save.dat", file);
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(file, "x", 1, &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    // Missing folders are made for the path the caller gave, not for the place a link points to.
    EXPECT_FALSE(fs::exists(_dir / "nonexistent"));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(EntriesIn(_dir / "data"), 1);

    // The folder of the name asked for is made, as before.
    ASSERT_TRUE(engine::WriteFileAtomically(_dir / "data" / "Models" / "Model.dat", "y", 1));
    EXPECT_EQ(Read(_dir / "data" / "Models" / "Model.dat"), "y");
}

TEST_F(AtomicFileTargetsTest, APipeIsWrittenToAndStaysAPipe) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Emscripten's file system has no pipes";
#endif
    fs::path pipe = _dir / "out";
    // A pipe cannot be replaced by renaming a file over it without cutting off its reader, so the
    // bytes have to go into the pipe itself.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reading end is open before the write, and small bytes wait in the pipe for it.
    int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(engine::WriteFileAtomically(pipe, "through", 7));
    // Seven bytes are read into sixteen zeroed ones, so the text is sure to end with a zero when
    // it is turned into a string.
    char received[16] = {};
    EXPECT_EQ(::read(reader, received, sizeof(received)), 7);
    ::close(reader);
    EXPECT_EQ(std::string(received), "through");
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
    EXPECT_EQ(EntriesIn(_dir), 1);
}

TEST_F(AtomicFileTargetsTest, AFullDeviceFailsWithItsErrorAndStaysADevice) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Emscripten's file system has no devices of the kernel's";
#endif
    // A private node of the kernel's always-full device, so the machine's own is never at risk.
    fs::path device = _dir / "full";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        GTEST_SKIP() << "making a device node needs root";
    }
    std::string error;
    // Renaming a file over the device would succeed and leave a plain file there. The error and
    // the unchanged type together show that the device itself was written to.
    EXPECT_FALSE(engine::WriteFileAtomically(device, "x", 1, &error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(fs::status(device).type(), fs::file_type::character);
    EXPECT_EQ(EntriesIn(_dir), 1);
}

TEST_F(AtomicFileTargetsTest, ThePreviousFileIsKeptWholeUnderItsSecondName) {
    fs::path file = _dir / "GameProgress.dat";
    fs::path previous = _dir / "GameProgress.dat.bak";
    ASSERT_TRUE(engine::WriteFileAtomicallyKeepingPrevious(file, previous, "first", 5));
    EXPECT_FALSE(fs::exists(previous)) << "nothing was there to keep";
    ASSERT_TRUE(engine::WriteFileAtomicallyKeepingPrevious(file, previous, "second", 6));
    // The third save finds a previous file already in place. A hard link cannot be made over an
    // existing name, so this step checks that the older copy gives way; one generation is kept,
    // "second", and "first" is gone.
    ASSERT_TRUE(engine::WriteFileAtomicallyKeepingPrevious(file, previous, "third", 5));
    EXPECT_EQ(Read(file), "third");
    EXPECT_EQ(Read(previous), "second");
    EXPECT_EQ(EntriesIn(_dir), 2);
}

TEST_F(AtomicFileTargetsTest, AFileLargerThanItsKindIsRefusedWithoutReadingIt) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Emscripten's file system cannot make a file of gigabytes";
#endif
    fs::path sparse = _dir / "GameProgress.dat";
    { std::ofstream create(sparse); }
    fs::resize_file(sparse, 2ull << 30); // two gigabytes, all a hole
    std::vector<unsigned char> bytes;
    std::string error;
    // The limit is 16 MB and the file 2147483648 bytes, so it must be refused by its size, before
    // any room is made for its content.
    EXPECT_FALSE(engine::ReadWholeFile(sparse, bytes, 16u << 20, &error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(error.find("2147483648 bytes"), std::string::npos) << error;

    Write(sparse, "fits");
    // A file of exactly the limit is still accepted: four bytes with a limit of 4.
    EXPECT_TRUE(engine::ReadWholeFile(sparse, bytes, 4));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "fits");
}

// The temporary name is made in a fixed buffer: one that does not fit must fail as the system
// would, not be cut short into another name. The target itself fits, in folders deep enough that
// only the longer temporary name does not.
TEST_F(AtomicFileTargetsTest, ATemporaryNameTooLongForTheSystemFailsAndLeavesNothing) {
    fs::path folder = _dir;
    // Each round adds a slash and 200 letters. With a PATH_MAX of 4096 and a short starting
    // folder, it stops with a path of 3879 to 4079 bytes.
    while (folder.native().size() + 201 < PATH_MAX - 16) {
        folder /= std::string(200, 'd');
    }
    fs::create_directories(folder);
    // The whole path comes to PATH_MAX minus 3, which fits with its closing zero. The temporary
    // suffix is at least six bytes long and goes past the limit. The name itself has 13 to 213
    // letters for a PATH_MAX of 4096, so it stays under the usual 255 for one name and the path
    // alone is too long.
    const fs::path target = folder / std::string(PATH_MAX - 4 - folder.native().size(), 'f');
    ASSERT_LT(target.native().size(), static_cast<std::size_t>(PATH_MAX));
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(target, "x", 1, &error));
    // The C library's own words for it ("File name too long" in glibc, "Filename too long" in
    // the browser build's).
    EXPECT_NE(error.find(std::strerror(ENAMETOOLONG)), std::string::npos) << error.substr(error.size() - 60);
    EXPECT_EQ(EntriesIn(folder), 0);
}

TEST_F(AtomicFileTargetsTest, ABareNameIsReplacedInTheWorkingFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(_dir);
    // The name has no folder part, so the empty parent must be taken as the working folder.
    const bool written = engine::WriteFileAtomically("bare.dat", "new", 3);
    // The working folder is set back before the assertion, which leaves the test at once on
    // failure and would otherwise strand later tests in a folder that TearDown removes.
    fs::current_path(before);
    ASSERT_TRUE(written);
    EXPECT_EQ(Read(_dir / "bare.dat"), "new");
    EXPECT_EQ(EntriesIn(_dir), 1);
}

TEST_F(AtomicFileTargetsTest, OnlyTheTemporaryFilesOfOtherProcessesAreLeftovers) {
    const std::string ours = ".tmp-" + std::to_string(::getpid());
    // Two of these are leftovers. The others miss the pattern by one detail each: no suffix at
    // all, no number after it, a letter behind the number, or no file name before it.
    for (const char* name : {"GameProgress.dat", "GameProgress.dat.tmp-4242", "preferences.txt.tmp-17",
                             "notes.tmp-", "notes.tmp-12a", ".tmp-99"}) {
        Write(_dir / name, "x");
    }
    // This process may still be writing a file that carries its own id, so removing it would break
    // a save under way.
    Write(_dir / ("GameProgress.dat" + ours), "being written now");
    fs::create_directories(_dir / "Models");
    Write(_dir / "Models" / "CrossContextModel.dat.tmp-4242", "x");

    // The leftover in Models is not among the two, because subfolders are not searched; it takes
    // the second call, on that folder, to remove it.
    EXPECT_EQ(engine::RemoveLeftoverTemporaryFiles(_dir), 2);
    EXPECT_FALSE(fs::exists(_dir / "GameProgress.dat.tmp-4242"));
    EXPECT_FALSE(fs::exists(_dir / "preferences.txt.tmp-17"));
    for (std::string kept : {"GameProgress.dat", "notes.tmp-", "notes.tmp-12a", ".tmp-99"}) {
        EXPECT_TRUE(fs::exists(_dir / kept)) << kept;
    }
    EXPECT_TRUE(fs::exists(_dir / ("GameProgress.dat" + ours)));
    EXPECT_EQ(engine::RemoveLeftoverTemporaryFiles(_dir / "Models"), 1);
}

} // namespace

namespace {
// A caller that saves again and again fills the writes it gets back, so saving allocates nothing.
TEST(BackgroundFileWriterTest, AWriteDoneComesBackWithItsNamesAndItsRoom) {
    fs::path dir = fs::temp_directory_path() / ("ti-background-done-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::BackgroundFileWriter writer;
    // Asking before anything was submitted gives an empty result and does not wait.
    EXPECT_FALSE(writer.TakeDone().has_value());
    writer.Submit(
        {dir / "GameProgress.dat", dir / "GameProgress.dat.bak", std::vector<unsigned char>(1000, 'a')});
    writer.Wait();
    std::optional<engine::BackgroundFileWriter::Write> done = writer.TakeDone();
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->path, dir / "GameProgress.dat");
    EXPECT_EQ(done->previous, dir / "GameProgress.dat.bak");
    // Capacity is what counts, not size: the room of the 1000 bytes has to survive the trip
    // through the writer.
    EXPECT_GE(done->bytes.capacity(), 1000u);
    // A finished write is handed back once, so two callers cannot end up filling the same buffer.
    EXPECT_FALSE(writer.TakeDone().has_value());

    // Ten bytes fit into the room already there, and both paths are still set, so the write can be
    // submitted again as it is.
    done->bytes.assign(10, 'b');
    writer.Submit(std::move(*done));
    writer.Wait();
    // Both writes are counted, since taking back a finished write does not take it off this count.
    EXPECT_EQ(writer.TakeFinished().writes, 2);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(engine::ReadWholeFile(dir / "GameProgress.dat", bytes));
    EXPECT_EQ(bytes, std::vector<unsigned char>(10, 'b'));
    fs::remove_all(dir);
}

TEST(BackgroundFileWriterTest, TheNewestWriteWinsAndNothingIsLeftUnwritten) {
    fs::path dir = fs::temp_directory_path() / ("ti-background-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // The inner block ends the writer before the file is read for the last time. The final
        // write is submitted without a Wait, so its content can be on disk for certain only if the
        // destructor finishes it.
        engine::BackgroundFileWriter writer;
        writer.Submit({dir / "GameProgress.dat", dir / "GameProgress.dat.bak", {'o', 'l', 'd'}});
        // Waiting here puts "old" on disk before the rush of saves, which gives the first of them
        // something to keep.
        writer.Wait();
        // Taking the count now keeps this write out of the figures for the fifty saves that
        // follow.
        ASSERT_EQ(writer.TakeFinished().writes, 1);
        // Nothing waits inside the loop, so a newer save can replace one that has not been
        // started. How many reach the disk depends on timing, from the last alone up to all fifty.
        for (int i = 0; i < 50; ++i) {
            std::string text = "save " + std::to_string(i);
            writer.Submit(
                {dir / "GameProgress.dat", dir / "GameProgress.dat.bak", {text.begin(), text.end()}});
        }
        writer.Wait();
        engine::BackgroundFileWriter::Finished finished = writer.TakeFinished();
        // The newest, and whichever of the others the thread began before a newer one came.
        EXPECT_GE(finished.writes, 1);
        EXPECT_LE(finished.writes, 50);
        EXPECT_TRUE(finished.failures.empty());
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(engine::ReadWholeFile(dir / "GameProgress.dat", bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "save 49");
        ASSERT_TRUE(engine::ReadWholeFile(dir / "GameProgress.dat.bak", bytes));
        const std::string previous(bytes.begin(), bytes.end());
        EXPECT_TRUE(previous == "old" || previous.rfind("save ", 0) == 0) << previous;
        // The newest text under the previous name would mean that it was written twice, or that
        // the kept copy was made after the replacement.
        EXPECT_NE(previous, "save 49");

        // Ending the writer finishes what was asked of it.
        writer.Submit({dir / "GameProgress.dat", {}, {'l', 'a', 's', 't'}});
    }
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(engine::ReadWholeFile(dir / "GameProgress.dat", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "last");
    fs::remove_all(dir);
}
} // namespace
