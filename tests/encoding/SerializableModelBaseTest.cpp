/*
 * Tests how a model is saved to and loaded from its file, using a small model that records what is
 * asked of it. Save gives Serialize a buffer of fixed size and writes the whole of it; Load passes
 * the file's bytes to Deserialize, or resets the model when there is no file. The other tests
 * cover a model that writes nothing, one that writes too much and a file far too large to load.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "persistence/SerializableModelBase.h"

namespace fs = std::filesystem;

namespace {

class CounterModel : public SerializableModelBase {
public:
    // Set by a test to steer Serialize: 20 fits the buffer, 0 means nothing to save and 2000 is
    // too much.
    int bytesToWrite = 20;
    int loadedFrom = -1;
    bool reset = false;

    std::string ModelName() const override { return "CounterModel"; }
    int Serialize(ByteSpan buffer, int offset) const override {
        // Byte i holds i + 1, so no written byte is zero within the first 20 and the unused tail
        // can be told from the data.
        for (int i = 0; i < bytesToWrite; ++i) {
            ByteConverter::ToByteArray(static_cast<std::uint8_t>(i + 1), buffer, offset + i);
        }
        return bytesToWrite;
    }
    int Deserialize(ConstByteSpan buffer, int offset) override {
        // Keeps the size of the buffer it was given; the initial -1 therefore means that no load
        // got this far.
        loadedFrom = static_cast<int>(buffer.size());
        return offset;
    }
    void ResetDefaults() override { reset = true; }
};

class SerializableModelBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("ti-model-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir;
};

TEST_F(SerializableModelBaseTest, SaveWritesTheWholeBufferAndLoadReadsIt) {
    CounterModel model;
    EXPECT_EQ(model.FilePath(_dir), _dir / "Models" / "CounterModel.dat");
    model.Save(_dir);
    ASSERT_EQ(fs::file_size(model.FilePath(_dir)), 1024u);
    std::vector<unsigned char> bytes;
    engine::ReadWholeFile(model.FilePath(_dir), bytes);
    EXPECT_EQ(bytes[19], 20);
    EXPECT_EQ(bytes[20], 0) << "the unused tail is zero";

    CounterModel loaded;
    loaded.Load(_dir);
    EXPECT_EQ(loaded.loadedFrom, 1024);
    EXPECT_FALSE(loaded.reset);
}

TEST_F(SerializableModelBaseTest, AModelThatWritesNothingLeavesTheOldFileAndAMissingFileResets) {
    CounterModel missing;
    missing.Load(_dir);
    EXPECT_TRUE(missing.reset);

    CounterModel model;
    model.Save(_dir);
    CounterModel silent;
    // Returning zero bytes makes Save leave the file alone. The first byte is still the 1 of the
    // earlier save, where an empty buffer would have put a 0.
    silent.bytesToWrite = 0;
    silent.Save(_dir);
    std::vector<unsigned char> bytes;
    engine::ReadWholeFile(model.FilePath(_dir), bytes);
    EXPECT_EQ(bytes[0], 1);
}

TEST_F(SerializableModelBaseTest, AnOverrunWritesNoFile) {
    CounterModel model;
    // The buffer has 1024 bytes, so the 1025th write throws out of Serialize, before a file is
    // made.
    model.bytesToWrite = 2000;
    EXPECT_THROW(model.Save(_dir), BufferOverrunError);
    EXPECT_FALSE(fs::exists(model.FilePath(_dir)));
}

TEST_F(SerializableModelBaseTest, AFileLargerThanAnyModelIsRefusedUnread) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Emscripten's file system cannot make a file of gigabytes";
#endif
    CounterModel model;
    model.Save(_dir);
    // Forty gigabytes of hole once ran the start out of memory.
    fs::resize_file(model.FilePath(_dir), 40ull << 30);
    CounterModel loaded;
    try {
        loaded.Load(_dir);
        ADD_FAILURE() << "a 40 GB model file loaded";
    } catch (const GameError& e) {
        // The message check makes sure the load was refused for its size and not for some other
        // reason.
        EXPECT_NE(std::string(e.what()).find("bytes, more than"), std::string::npos) << e.what();
    }
    EXPECT_EQ(loaded.loadedFrom, -1) << "nothing was read";
}

} // namespace
