/*
 * Builds WAV files byte by byte and checks what DecodeWav and ReadWavFile make of them. The
 * helpers nest: number writers fill chunk bodies, Chunk adds the id and size, and Riff wraps the
 * chunks into a file, so a test can spoil one detail and keep the rest valid. Refusals must give a
 * message and leave the caller's sound as it was. The last part reads the game's own sound files
 * and measures their loudness, their ends and the seams of the loops.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/WavReader.h"

namespace fs = std::filesystem;
using engine::DecodeWav;
using engine::ReadWavFile;
using engine::WavSound;

namespace {

using Bytes = std::vector<unsigned char>;

// Numbers in a WAV file are little-endian, so the low byte goes first. Bits above the lower
// sixteen are dropped.
void PutU16(Bytes& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

// The low half is written first, which keeps all four bytes in little-endian order.
void PutU32(Bytes& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

Bytes Chunk(const char* id, const Bytes& body) {
    // Copies exactly four characters, so the id needs at least that many; "fmt " has a trailing
    // space for this reason.
    Bytes out(id, id + 4);
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // Chunks start at even offsets. The pad byte is added after the size has been written, so the
    // size still gives the bare body.
    if (body.size() % 2) {
        out.push_back(0);
    }
    return out;
}

// The defaults describe a plain 16-bit mono file. A test names just the field it wants to differ,
// and the derived values follow from it.
struct FormatFields {
    unsigned tag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 22050;
    unsigned bits = 16;
    int blockAlign = -1; // -1: what the channels and bits make
};

Bytes FormatChunk(const FormatFields& f) {
    // Bytes in one frame: 2 channels of 16 bits give 4. A value set by hand is taken as it is,
    // even if it contradicts the other fields.
    const unsigned align = f.blockAlign >= 0 ? static_cast<unsigned>(f.blockAlign) : f.channels * f.bits / 8;
    Bytes body;
    PutU16(body, f.tag);
    PutU16(body, f.channels);
    PutU32(body, f.rate);
    // Bytes per second: with the defaults, 22050 frames of 2 bytes give 44100.
    PutU32(body, f.rate * align);
    PutU16(body, align);
    PutU16(body, f.bits);
    return Chunk("fmt ", body);
}

// The header of a file that names its sample format by GUID, as tools do for unusual layouts.
Bytes ExtensibleFormatChunk(unsigned subFormat, unsigned channels) {
    Bytes body;
    // This tag says that the real sample format is given further on, in the extension.
    PutU16(body, 0xFFFE);
    PutU16(body, channels);
    PutU32(body, 44100);
    PutU32(body, 44100 * channels * 2);
    PutU16(body, channels * 2);
    PutU16(body, 16);
    PutU16(body, 22); // size of the extension
    PutU16(body, 16); // valid bits
    PutU32(body, channels == 2 ? 3 : 4);
    // The format number makes up the first two of the sixteen GUID bytes; the fourteen bytes below
    // are the same for each format built here.
    PutU16(body, subFormat);
    const Bytes suffix = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    body.insert(body.end(), suffix.begin(), suffix.end());
    return Chunk("fmt ", body);
}

Bytes DataChunk(std::initializer_list<int> samples) {
    Bytes body;
    for (int s : samples) {
        // The casts keep the two's complement bits: -100 becomes 0xFF9C and is stored as 9C FF.
        PutU16(body, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(s))));
    }
    return Chunk("data", body);
}

Bytes Riff(std::initializer_list<Bytes> chunks) {
    // The announced size covers this word and the chunks, but not the eight bytes of "RIFF" and
    // the size itself.
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Bytes& chunk : chunks) {
        body.insert(body.end(), chunk.begin(), chunk.end());
    }
    Bytes out = {'R', 'I', 'F', 'F'};
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes MonoFile() {
    // The file has 52 bytes: 12 for the RIFF header, 24 for the format chunk, and 16 for a data
    // chunk with 8 bytes of samples. The messages and limits expected below use these numbers.
    return Riff({FormatChunk({}), DataChunk({0, 100, -100, 0})});
}

// Overwrites four bytes at `at` with a little-endian value.
Bytes WithU32At(Bytes bytes, std::size_t at, std::uint32_t value) {
    Bytes patch;
    PutU32(patch, value);
    // The value replaces bytes that are already there, so `at` + 4 must not go past the end. The
    // bytes were taken by value, so the caller's file stays as it was.
    std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

WavSound Decoded(const Bytes& bytes) {
    WavSound sound;
    std::string error;
    // A failed decode is reported with its message but does not end the test; the caller then gets
    // the empty sound.
    EXPECT_TRUE(DecodeWav(bytes, sound, error)) << error;
    return sound;
}

TEST(WavReaderTest, DecodesMonoAndStereoSamplesIntoFloatsWithTheirRateAndChannels) {
    const WavSound mono = Decoded(Riff({FormatChunk({}), DataChunk({0, 16384, -32768, 32767})}));
    EXPECT_EQ(mono.sampleRate, 22050);
    EXPECT_EQ(mono.channels, 1);
    // Samples are divided by 32768, so -32768 becomes exactly -1 while 32767 stays just below 1.
    // These quotients are exact in a float, which allows comparing for equality.
    EXPECT_EQ(mono.samples, (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));

    const WavSound stereo =
        Decoded(Riff({FormatChunk({.channels = 2, .rate = 48000}), DataChunk({8192, -8192, 4096, -4096})}));
    EXPECT_EQ(stereo.sampleRate, 48000);
    EXPECT_EQ(stereo.channels, 2);
    // Four samples in two channels are two frames. The samples stay interleaved, left and right in
    // turn.
    EXPECT_EQ(stereo.Frames(), 2u);
    EXPECT_EQ(stereo.samples, (std::vector<float>{0.25f, -0.25f, 0.125f, -0.125f}));
    EXPECT_FLOAT_EQ(stereo.Seconds(), 2.0f / 48000.0f);
}

TEST(WavReaderTest, SkipsOtherChunksHonouringThePadByteOfAnOddOne) {
    // Editors write metadata before and after the samples; an odd-sized chunk is followed by a pad
    // byte that is not counted in its size.
    const Bytes bytes =
        Riff({Chunk("LIST", {'a', 'b', 'c'}), DataChunk({1000, -1000}), Chunk("fact", {1}), FormatChunk({})});
    // The samples stand before the format here, so the reader cannot rely on having met the format
    // first. Missing one pad byte would put it one byte off at the next chunk id.
    const WavSound sound = Decoded(bytes);
    EXPECT_EQ(sound.samples, (std::vector<float>{1000.0f / 32768, -1000.0f / 32768}));
}

TEST(WavReaderTest, ReadsTheExtensibleHeaderOfPlainSamples) {
    // Format number 1 inside the extension means the same plain samples as tag 1 in the short
    // header.
    const WavSound sound = Decoded(Riff({ExtensibleFormatChunk(1, 2), DataChunk({16384, -16384})}));
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.sampleRate, 44100);
    EXPECT_EQ(sound.samples, (std::vector<float>{0.5f, -0.5f}));
}

TEST(WavReaderTest, RefusesMalformedFilesSayingWhatIsWrongAndLeavesTheSoundAlone) {
    const Bytes mono = MonoFile();
    // The data chunk follows the 12 byte RIFF header and the 24 byte format chunk, at byte 36. Its
    // size field is four bytes further on.
    const std::size_t dataAt = 12 + FormatChunk({}).size();
    Bytes truncated = mono;
    // Cuts the 52 bytes down to 49 while the header still announces 52.
    truncated.resize(truncated.size() - 3);
    Bytes renamed = mono;
    // Changes the last letter of "RIFF", so the file fails at its very first word.
    renamed[3] = 'X';
    // Adding a size this close to 4 GiB to an offset must not wrap around and look as if it fitted.
    const Bytes hugeChunk =
        WithU32At(Riff({Chunk("LIST", {}), FormatChunk({}), DataChunk({0})}), 16, 0xFFFFFFF8u);

    // The message is only a part of the full text, so wording around it can change without
    // breaking a case.
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    // Each case spoils one thing. For the size near 4 GiB, the chunk body starts at byte 20, and
    // 20 + 0xFFFFFFF8 in 32 bits would wrap to 12 and seem to fit. Half a stereo frame comes from
    // three 16-bit samples: 6 bytes are not a multiple of 4.
    const std::vector<Case> cases = {
        {"an empty file", {}, "not a WAV file"},
        {"another RIFF kind", renamed, "not a WAV file"},
        {"a cut-off file", truncated, "truncated: the header announces 52 bytes, the file holds 49"},
        {"samples past the end", WithU32At(mono, dataAt + 4, 10),
         "\"data\" chunk at byte 36 announces 10 bytes, only 8"},
        {"a chunk size near 4 GiB", hugeChunk, "\"LIST\" chunk at byte 12 announces 4294967288 bytes"},
        {"a short format", Riff({Chunk("fmt ", {1, 0, 1, 0}), DataChunk({0})}), "holds 4 bytes, 16 at least"},
        {"float samples", Riff({FormatChunk({.tag = 3, .bits = 32}), DataChunk({0, 0})}), "sample format 3"},
        {"extensible float samples", Riff({ExtensibleFormatChunk(3, 1), DataChunk({0})}), "sample format 3"},
        {"8-bit samples", Riff({FormatChunk({.bits = 8}), DataChunk({0})}),
         "8-bit samples are not supported"},
        {"24-bit samples", Riff({FormatChunk({.bits = 24}), DataChunk({0, 0, 0})}), "24-bit samples"},
        {"no channels", Riff({FormatChunk({.channels = 0}), DataChunk({0})}), "0 channels are not supported"},
        {"surround", Riff({FormatChunk({.channels = 6}), DataChunk({0, 0, 0, 0, 0, 0})}), "6 channels"},
        {"no sample rate", Riff({FormatChunk({.rate = 0}), DataChunk({0})}),
         "sample rate 0 Hz is out of range"},
        {"an absurd sample rate", Riff({FormatChunk({.rate = 4000000}), DataChunk({0})}), "out of range"},
        {"a wrong frame size", Riff({FormatChunk({.blockAlign = 4}), DataChunk({0, 0})}),
         "said to be 4 bytes"},
        {"half a stereo frame", Riff({FormatChunk({.channels = 2}), DataChunk({1, 2, 3})}),
         "6 bytes, not a whole number of 4-byte frames"},
        {"no format", Riff({DataChunk({0})}), "no \"fmt \" chunk"},
        {"no samples", Riff({FormatChunk({})}), "no \"data\" chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WavSound sound;
        // A marker: if the decoder wrote to the sound before it had checked everything, the 7
        // would be gone.
        sound.sampleRate = 7;
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes, sound, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(sound.sampleRate, 7);
        EXPECT_TRUE(sound.samples.empty());
    }
}

class WavFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id is part of the name, so test processes running side by side do not delete
        // each other's files.
        folder = fs::temp_directory_path() / ("ti-wav-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Write(const std::string& name, const Bytes& bytes) {
        const fs::path path = folder / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement, and
        // the file is complete when the path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path folder;
};

TEST_F(WavFileTest, ReadsAFileAndNamesItInEveryRefusal) {
    WavSound sound;
    std::string error;
    const fs::path good = Write("good.wav", MonoFile());
    ASSERT_TRUE(ReadWavFile(good, sound, error)) << error;
    EXPECT_EQ(sound.Frames(), 4u);

    // Each refusal has to begin with the file concerned. The folder itself stands for a path that
    // exists but is no file, and the last entry puts the limit one byte below the 52 bytes of a
    // good file.
    const struct {
        fs::path path;
        std::uintmax_t limit;
        std::string message;
    } refusals[] = {
        {folder / "missing.wav", engine::MaxWavBytes, "missing.wav: cannot be read"},
        {folder, engine::MaxWavBytes, ": cannot be read"},
        {Write("bad.wav", {'R', 'I', 'F', 'F'}), engine::MaxWavBytes, "bad.wav: not a WAV file"},
        {good, 51, "good.wav: the file is 52 bytes, more than the 51 a sound may have"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.path.string());
        EXPECT_FALSE(ReadWavFile(refusal.path, sound, error, refusal.limit));
        EXPECT_NE(error.find(refusal.message), std::string::npos) << error;
    }
    // Bytes already in memory are held to the same limit, here without a file name in the message.
    EXPECT_FALSE(DecodeWav(MonoFile(), sound, error, 51));
    EXPECT_NE(error.find("more than the 51"), std::string::npos) << error;
}

fs::path ContentDirectory() {
    // The environment variable goes before the folder fixed at build time, so the tests can be run
    // against other content.
    const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
    return content ? fs::path(content) : fs::path(TIMBER_SOURCE_CONTENT_DIR);
}

// The largest distance from silence in either direction; an empty clip gives 0.
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// How far sample i leaves the line through the two before it, reading the clip as a circle: a
// click is a sample far off that line compared with how far the clip strays anywhere else.
float Bend(const std::vector<float>& samples, std::size_t i) {
    const std::size_t n = samples.size();
    // Three samples on a straight line give 0, while 0, 0, 1 gives 1. Adding n before subtracting
    // keeps the unsigned index from going below zero, so i = 0 reads the last two samples of the
    // clip. The clip must not be empty.
    return std::abs(samples[i % n] - 2 * samples[(i + n - 1) % n] + samples[(i + n - 2) % n]);
}

float MeanBend(const std::vector<float>& samples) {
    double sum = 0.0;
    // Starts at 2, the first sample whose two predecessors lie inside the clip, so the seam does
    // not count towards its own yardstick. The division needs more than two samples.
    for (std::size_t i = 2; i < samples.size(); ++i) {
        sum += Bend(samples, i);
    }
    return static_cast<float>(sum / static_cast<double>(samples.size() - 2));
}

// What the sound generator must keep true of every clip it ships: it reads, it is heard, it does
// not clip, an effect starts and ends at silence (no click), and a loop's end runs into its start
// as smoothly as it runs on anywhere else.
TEST(ShippedSoundsTest, EveryClipReadsIsHeardAndNeverClicksOrClips) {
    const char* effects[] = {"axe_hit",          "tree_emptied",    "wood_pickup",    "coin",
                             "installment_paid", "building_opened", "upgrade_bought", "offer_shown",
                             "button_click",     "panel_open",      "panel_close",    "level_up"};
    const char* loops[] = {"ambient_sea_loop", "music_loop"};
    auto read = [](const std::string& name) {
        WavSound sound;
        std::string error;
        // A check that ends the function cannot be used in a lambda that returns a value, so a
        // file that does not read comes back as an empty sound and the callers test for that.
        EXPECT_TRUE(ReadWavFile(ContentDirectory() / "sounds" / (name + ".wav"), sound, error)) << error;
        EXPECT_EQ(sound.channels, 1);
        EXPECT_TRUE(sound.sampleRate == 22050 || sound.sampleRate == 44100) << sound.sampleRate;
        return sound;
    };
    for (const std::string name : effects) {
        SCOPED_TRACE(name);
        const WavSound sound = read(name);
        // Must end the test here, because front() and back() below are undefined on an empty
        // vector.
        ASSERT_FALSE(sound.samples.empty());
        // The lower bound makes sure the effect is heard; the upper one leaves room below full
        // scale.
        EXPECT_GT(Peak(sound.samples), 0.3f);
        EXPECT_LT(Peak(sound.samples), 0.9f);
        EXPECT_LT(std::abs(sound.samples.front()), 0.01f);
        EXPECT_LT(std::abs(sound.samples.back()), 0.01f);
        EXPECT_LT(sound.Seconds(), 3.0f);
    }
    for (const std::string name : loops) {
        SCOPED_TRACE(name);
        const WavSound sound = read(name);
        // MeanBend divides by the number of samples less two, so shorter clips have to be stopped
        // here.
        ASSERT_GT(sound.samples.size(), 2u);
        EXPECT_GT(Peak(sound.samples), 0.05f);
        EXPECT_LT(Peak(sound.samples), 0.5f) << "a loop plays under the effects";
        EXPECT_GE(sound.Seconds(), 20.0f);
        EXPECT_LE(sound.Seconds(), 40.0f);
        // Only samples 0 and 1 are measured against a line that reaches back over the seam into
        // the end of the clip.
        const float seam = std::max(Bend(sound.samples, 0), Bend(sound.samples, 1));
        // The seam is judged by the clip's own average, so a rough sound such as the sea may have
        // a rougher seam than smooth music.
        EXPECT_LT(seam, 4 * MeanBend(sound.samples));
    }
}

} // namespace
