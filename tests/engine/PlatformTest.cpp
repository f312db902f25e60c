#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;

namespace {

// A fresh directory of the test's own, gone again when the test ends.
struct ScratchDir {
    explicit ScratchDir(const std::string& name)
        : path(fs::temp_directory_path() / ("ti-platform-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() {
        // The overload with an error code does not throw on a file system error; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // A copy would remove the directory in its own destructor while the first object still uses
    // it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const fs::path path;
};

TEST(PreferenceStoreTest, FlushedValuesReadBackAndDamagedLinesAreSkipped) {
    const ScratchDir scratch("prefs");
    const fs::path& dir = scratch.path;
    {
        engine::PreferenceStore store(dir / "prefs.txt");
        store.SetInt("PerformanceAfterTests", 2);
        // The line break comes back as a space, because the file holds one value per line and a
        // raw break would split this one.
        store.SetString("Consent", "granted\nwith a break");
        ASSERT_TRUE(store.Flush());
    }
    { std::ofstream(dir / "prefs.txt", std::ios::app) << "garbage line\nNumber=i:12x\n"; }
    // A second store has to take its values from the file. Of the two lines just appended, one has
    // no key and the other has a stray x after its number, which drops the entry whole instead of
    // yielding 12.
    engine::PreferenceStore again(dir / "prefs.txt");
    EXPECT_EQ(again.GetInt("PerformanceAfterTests", -1), 2);
    EXPECT_EQ(again.GetString("Consent"), "granted with a break");
    EXPECT_FALSE(again.HasKey("Number"));
    EXPECT_EQ(again.GetInt("Missing", 7), 7);
    EXPECT_EQ(again.GetInt("Consent", 3), 3) << "a text is not an integer";
}

// A file edited on Windows ends its lines with CR LF: the CR is the line end's, not the value's.
TEST(PreferenceStoreTest, WindowsLineEndingsReadAsPlainOnes) {
    const ScratchDir scratch("crlf");
    const fs::path file = scratch.path / "prefs.txt";
    {
        std::ofstream(file, std::ios::binary)
            << "Volume=i:7\r\nConsent=s:granted\r\nLast=i:-3\r\nNote=s:a\rb\r\r\n";
    }
    engine::PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("Volume", -1), 7);
    EXPECT_EQ(store.GetString("Consent"), "granted");
    EXPECT_EQ(store.GetInt("Last", 0), -3);
    // Other carriage returns break the text's line, as a text set with one is kept.
    EXPECT_EQ(store.GetString("Note"), "a b ");

    // Written back with plain line ends, it reads and writes again the same.
    ASSERT_TRUE(store.Flush());
    std::ifstream first(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(first)), {});
    EXPECT_EQ(written.find('\r'), std::string::npos) << written;
    engine::PreferenceStore again(file);
    ASSERT_TRUE(again.Flush());
    std::ifstream second(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(second)), {}), written);
}

TEST(PreferenceStoreTest, AFileFarLargerThanAnyPreferencesIsRefusedUnread) {
    const ScratchDir scratch("prefs-large");
    const fs::path& dir = scratch.path;
    {
        std::ofstream out(dir / "prefs.txt");
        // The valid first line is bait: if the store read up to some limit instead of refusing the
        // file, Consent would be present below. The filler alone is 2097152 bytes.
        out << "Consent=s:granted\n" << std::string(2u << 20, '#') << "\n";
    }
    engine::PreferenceStore store;
    std::string error;
    EXPECT_FALSE(store.Open(dir / "prefs.txt", &error));
    EXPECT_NE(error.find("bytes, more than"), std::string::npos) << error;
    EXPECT_FALSE(store.HasKey("Consent"));
    // The next flush replaces it with what the game holds.
    store.SetInt("PerformanceAfterTests", 1);
    ASSERT_TRUE(store.Flush());
    // So small a size shows that the oversized content was replaced, not appended to.
    EXPECT_LT(fs::file_size(dir / "prefs.txt"), 100u);
}

// A backend that keeps the data directory elsewhere (the browser) copies it back on this notice:
// a flush that wrote nothing must not claim it did.
TEST(PreferenceStoreTest, ThePlatformHearsOfEachFlushThatWroteTheFile) {
    const ScratchDir scratch("prefs-notice");
    const fs::path& dir = scratch.path;
    engine::World world;
    engine::Platform& platform = world.Get<engine::Platform>();
    platform.SetDataDirectory(dir);
    int told = 0;
    auto count = [&told] {
        ++told;
    };
    // The delegate is built from the address of count, which is why the lambda is a named local
    // and not a temporary.
    platform.DataWritten().Subscribe(engine::Delegate<void()>::FromCallable(&count));

    platform.Preferences().SetInt("Volume", 7);
    ASSERT_TRUE(platform.Preferences().Flush());
    EXPECT_EQ(told, 1);

    fs::remove(dir / "preferences.txt");
    // A directory with something in it now holds the file's name, so the write cannot put a file
    // there. No value has changed since the last flush, so Flush must not report success merely
    // because nothing is pending.
    fs::create_directories(dir / "preferences.txt" / "in the way");
    EXPECT_FALSE(platform.Preferences().Flush());
    EXPECT_EQ(told, 1);
}

// The start writes the device's rating without waiting for the disk; the settings a player
// changes right after are written at once and must not be overwritten by the older write.
TEST(PreferenceStoreTest, AWriteInTheBackgroundLandsBeforeTheNextAndIsToldOfOnceDone) {
    const ScratchDir scratch("prefs-background");
    const fs::path& dir = scratch.path;
    engine::World world;
    engine::Platform& platform = world.Get<engine::Platform>();
    platform.SetDataDirectory(dir);
    int told = 0;
    auto count = [&told] {
        ++told;
    };
    platform.DataWritten().Subscribe(engine::Delegate<void()>::FromCallable(&count));
    engine::PreferenceStore& store = platform.Preferences();

    store.SetInt("PerformanceAfterTests", 2);
    store.SetInt("Volume", 3);
    store.FlushInBackground();
    store.SetInt("Volume", 9);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(told, 2) << "the write in the background, then the one at once";
    {
        const engine::PreferenceStore reread(dir / "preferences.txt");
        EXPECT_EQ(reread.GetInt("PerformanceAfterTests"), 2);
        EXPECT_EQ(reread.GetInt("Volume"), 9);
    }

    // A write that fails says why when waited for, and is no write to tell of.
    fs::remove(dir / "preferences.txt");
    fs::create_directories(dir / "preferences.txt" / "in the way");
    store.FlushInBackground();
    std::string error;
    EXPECT_FALSE(store.FinishFlushing(&error));
    EXPECT_NE(error.find("preferences.txt"), std::string::npos) << error;
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(store.FinishFlushing()) << "nothing under way any more";
}

TEST(PreferenceStoreTest, AStoreEndingWaitsForItsWriteInTheBackground) {
    const ScratchDir scratch("prefs-end");
    const fs::path file = scratch.path / "prefs.txt";
    {
        engine::PreferenceStore store(file);
        store.SetString("Consent", "granted");
        store.FlushInBackground();
    }
    EXPECT_EQ(engine::PreferenceStore(file).GetString("Consent"), "granted");
}

TEST(AtomicFileTest, ReplacesWholeAndLeavesNoTemporaryBehind) {
    const ScratchDir scratch("atomic");
    const fs::path& dir = scratch.path;
    fs::path file = dir / "sub" / "data.bin";
    // The folder sub does not exist yet, so the write has to create it.
    ASSERT_TRUE(engine::WriteFileAtomically(file, "first", 5));
    // The second content is shorter on purpose: overwriting in place without truncating would
    // leave "xyrst".
    ASSERT_TRUE(engine::WriteFileAtomically(file, "xy", 2));
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(engine::ReadWholeFile(file, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "xy");
    // A single entry in the folder means that no temporary file stayed beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sub"), fs::directory_iterator()), 1);
}

TEST(AtomicFileTest, FailureKeepsTheOldFileAndSaysWhy) {
    const ScratchDir scratch("atomic-fail");
    const fs::path& dir = scratch.path;
    fs::path file = dir / "data.bin";
    ASSERT_TRUE(engine::WriteFileAtomically(file, "keep", 4));
    fs::create_directories(dir / "blocker");
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(dir / "blocker", "x", 1, &error));
    EXPECT_FALSE(error.empty());
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(engine::ReadWholeFile(file, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "keep");
}

} // namespace

namespace {

// POSIX lets a directory be opened for reading, so a successful open alone does not prove that
// there is a file to read.
TEST(ReadWholeFileTest, AFolderUnderTheNameIsNoFile) {
    fs::path dir = fs::temp_directory_path() / ("ti-read-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "GameProgress.dat");
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(engine::ReadWholeFile(dir / "GameProgress.dat", bytes));
    EXPECT_FALSE(engine::ReadWholeFile(dir / "missing.dat", bytes));
    fs::remove_all(dir);
}

} // namespace
