/*
 * Builds WAV files in memory, byte by byte, and checks what DecodeWav makes of them. Little-endian
 * writers fill chunk bodies, Chunk adds the id and size, and Riff joins the chunks under one file
 * header. Good files go through Decoded and are compared sample by sample; bad ones go straight to
 * DecodeWav, so that the error text and the untouched output can be checked. Several inputs are
 * sound files patched at fixed offsets, so a change to the layout the builders write also moves
 * those offsets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/WavReader.h"

using engine::DecodeWav;
using engine::WavSound;

namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as WAV stores its numbers; anything above 16 bits is cut off.
void PutU16(Bytes& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void PutU32(Bytes& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// The size field counts the body alone, while an odd body is followed by one more zero byte. Three
// bytes under "LIST" announce 3 and take 4 + 4 + 3 + 1 = 12. The id must have at least four
// characters.
Bytes Chunk(const char* id, const Bytes& body) {
    Bytes out(id, id + 4);
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) {
        out.push_back(0);
    }
    return out;
}

// The defaults describe plain 16-bit mono at 22050 Hz, so a test names only the fields it bends.
// Designated initializers must follow the order of declaration here.
struct FormatFields {
    unsigned tag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 22050;
    unsigned bits = 16;
    int blockAlign = -1; // -1: what the channels and bits make
};

Bytes FormatChunk(const FormatFields& f) {
    // Bytes in one frame: 2 channels of 16 bits make 4. The division rounds down, so 12-bit mono
    // gets 1.
    const unsigned align = f.blockAlign >= 0 ? static_cast<unsigned>(f.blockAlign) : f.channels * f.bits / 8;
    Bytes body;
    PutU16(body, f.tag);
    PutU16(body, f.channels);
    PutU32(body, f.rate);
    PutU32(body, f.rate * align);
    PutU16(body, align);
    PutU16(body, f.bits);
    return Chunk("fmt ", body);
}

// The header of a file that names its sample format by GUID, as tools do for unusual layouts.
Bytes ExtensibleFormatChunk(unsigned subFormat, unsigned channels) {
    Bytes body;
    PutU16(body, 0xFFFE);
    PutU16(body, channels);
    PutU32(body, 44100);
    PutU32(body, 44100 * channels * 2);
    PutU16(body, channels * 2);
    PutU16(body, 16);
    PutU16(body, 22); // size of the extension
    PutU16(body, 16); // valid bits
    // Speaker mask: front left and front right for stereo, front centre alone for mono.
    PutU32(body, channels == 2 ? 3 : 4);
    // The format's GUID starts with the ordinary format tag, 1 for integers or 3 for floats; the
    // 14 bytes after it are the same for both.
    PutU16(body, subFormat);
    const Bytes suffix = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    body.insert(body.end(), suffix.begin(), suffix.end());
    return Chunk("fmt ", body);
}

// Negative samples are stored in two's complement: -100 becomes 0xFF9C, written as 9C FF.
Bytes DataChunk(std::initializer_list<int> samples) {
    Bytes body;
    for (int s : samples) {
        PutU16(body, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(s))));
    }
    return Chunk("data", body);
}

// The RIFF size covers "WAVE" and the chunks but not the 8 bytes before them, so it is the file's
// length minus 8.
Bytes Riff(std::initializer_list<Bytes> chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Bytes& chunk : chunks) {
        body.insert(body.end(), chunk.begin(), chunk.end());
    }
    Bytes out = {'R', 'I', 'F', 'F'};
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// 52 bytes in all: the format chunk at 12, the data chunk at 36 with its size at 40, and the
// samples from 44 on.
Bytes MonoFile() {
    return Riff({FormatChunk({}), DataChunk({0, 100, -100, 0})});
}

// Overwrites four bytes at `at` with a little-endian value.
Bytes WithU32At(Bytes bytes, std::size_t at, std::uint32_t value) {
    // The bytes came in by value, so the caller's file stays as it was. The patch never lengthens
    // the file: at + 4 must lie within it.
    Bytes patch;
    PutU32(patch, value);
    std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

WavSound Decoded(const Bytes& bytes) {
    WavSound sound;
    std::string error;
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value. After a failure the caller goes on with whatever sound holds.
    EXPECT_TRUE(DecodeWav(bytes, sound, error)) << error;
    return sound;
}

TEST(WavReaderTest, DecodesMonoAndStereoSamplesIntoFloatsWithTheirRateAndChannels) {
    const WavSound mono = Decoded(Riff({FormatChunk({}), DataChunk({0, 16384, -32768, 32767})}));
    EXPECT_EQ(mono.sampleRate, 22050);
    EXPECT_EQ(mono.channels, 1);
    // Samples are divided by 32768, which a float holds exactly for 16-bit values, so plain
    // equality works. The largest sample ends just below 1.
    EXPECT_EQ(mono.samples, (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));

    const WavSound stereo =
        Decoded(Riff({FormatChunk({.channels = 2, .rate = 48000}), DataChunk({8192, -8192, 4096, -4096})}));
    EXPECT_EQ(stereo.sampleRate, 48000);
    EXPECT_EQ(stereo.channels, 2);
    EXPECT_EQ(stereo.Frames(), 2u);
    EXPECT_EQ(stereo.samples, (std::vector<float>{0.25f, -0.25f, 0.125f, -0.125f}));
    EXPECT_FLOAT_EQ(stereo.Seconds(), 2.0f / 48000.0f);
}

TEST(WavReaderTest, SkipsOtherChunksHonouringThePadByteOfAnOddOne) {
    // Editors write metadata before and after the samples; an odd-sized chunk is followed by a pad
    // byte that is not counted in its size.
    const Bytes bytes =
        Riff({Chunk("LIST", {'a', 'b', 'c'}), DataChunk({1000, -1000}), Chunk("fact", {1}), FormatChunk({})});
    // The format comes after the samples here, so they can be decoded only once all the chunks
    // have been walked. Missing the pad byte after "abc" would make the next id start one byte
    // early.
    const WavSound sound = Decoded(bytes);
    EXPECT_EQ(sound.samples, (std::vector<float>{1000.0f / 32768, -1000.0f / 32768}));
}

TEST(WavReaderTest, ReadsTheExtensibleHeaderOfPlainSamples) {
    const WavSound sound = Decoded(Riff({ExtensibleFormatChunk(1, 2), DataChunk({16384, -16384})}));
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.sampleRate, 44100);
    EXPECT_EQ(sound.samples, (std::vector<float>{0.5f, -0.5f}));
}

// Writes the low bytesEach bytes of each value, lowest first: 0x400000 in 3 bytes is 00 00 40. At
// most 4, the width of the value.
Bytes Raw(std::initializer_list<std::uint32_t> values, std::size_t bytesEach) {
    Bytes out;
    for (std::uint32_t v : values) {
        for (std::size_t i = 0; i < bytesEach; ++i) {
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
        }
    }
    return out;
}

std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    // Copying the bytes is the defined way to see a float's bit pattern; reading it through a cast
    // pointer is not.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// What ffmpeg, sox and editors write, read as those tools read it.
TEST(WavReaderTest, ReadsTheHeadersAndSampleFormatsCommonToolsWrite) {
    const Bytes mono = MonoFile(); // samples 0, 100, -100, 0
    // 12 bytes of file header, 24 of format chunk and 4 of id put the data size at 40.
    const std::size_t dataSizeAt = 12 + FormatChunk({}).size() + 4;
    Bytes truncated = mono;
    // Leaves 5 of the 8 data bytes: two whole samples and half of a third, which is dropped.
    truncated.resize(truncated.size() - 3);
    const std::vector<float> monoSamples = {0.0f, 100.0f / 32768, -100.0f / 32768, 0.0f};
    Bytes oddData = Riff({FormatChunk({}), Chunk("data", {0x00, 0x40, 0x00, 0xC0, 0x7F})});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Bytes bytes;
        std::vector<float> samples;
    };
    // Neither the RIFF size nor a data size that is 0 or too large stops the reading: samples then
    // run to the end of the file. 8-bit samples are unsigned around 128, so 0 is -1 and 255 is 127
    // / 128; wider integers are signed and divided by 2^23 or 2^31. Floats are clamped to full
    // scale, and a NaN becomes 0.
    const std::vector<Case> cases = {
        {"a header streamed to a pipe (sizes 0xFFFFFFFF)",
         WithU32At(WithU32At(mono, 4, 0xFFFFFFFFu), dataSizeAt, 0xFFFFFFFFu), monoSamples},
        {"a header streamed with sizes of 0", WithU32At(WithU32At(mono, 4, 0), dataSizeAt, 0), monoSamples},
        {"a RIFF size a few bytes short", WithU32At(mono, 4, static_cast<std::uint32_t>(mono.size() - 8 - 3)),
         monoSamples},
        {"a header sox streams to a pipe (sizes near 2 GiB)",
         WithU32At(WithU32At(mono, 4, 0x7FFFF024u), dataSizeAt, 0x7FFFF000u), monoSamples},
        {"a cut-off file: its whole frames", truncated, {0.0f, 100.0f / 32768}},
        {"samples said to run past the end", WithU32At(mono, dataSizeAt, 10), monoSamples},
        {"a data chunk with an odd trailing byte", oddData, {0.5f, -0.5f}},
        {"8-bit samples",
         Riff({FormatChunk({.bits = 8}), Chunk("data", {0, 64, 128, 255})}),
         {-1.0f, -0.5f, 0.0f, 127.0f / 128}},
        {"24-bit samples",
         Riff({FormatChunk({.bits = 24}), Chunk("data", Raw({0x400000, 0x800000, 0xFFFFFF}, 3))}),
         {0.5f, -1.0f, -1.0f / 8388608}},
        {"32-bit samples",
         Riff({FormatChunk({.bits = 32}), Chunk("data", Raw({0x40000000u, 0x80000000u, 0xC0000000u}, 4))}),
         {0.5f, -1.0f, -0.5f}},
        {"32-bit floats, past full scale and not numbers brought back",
         Riff(
             {FormatChunk({.tag = 3, .bits = 32}),
              Chunk("data", Raw({FloatBits(0.25f), FloatBits(-2.0f), FloatBits(nan), FloatBits(0.75f)}, 4))}),
         {0.25f, -1.0f, 0.0f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Decoded(c.bytes).samples, c.samples);
    }
    // A float file that names its format by GUID.
    Bytes extensible = ExtensibleFormatChunk(3, 1);
    // Offsets count from the chunk's start, 8 bytes before its body: frame size at 12, bits at 14,
    // valid bits at 18. Patching the low bytes is enough, as the high ones are zero. The byte rate
    // keeps its 16-bit value and the file still decodes.
    extensible[8 + 12] = 4; // a frame of one 32-bit sample
    extensible[8 + 14] = 32;
    extensible[8 + 18] = 32;
    EXPECT_EQ(Decoded(Riff({extensible, Chunk("data", Raw({FloatBits(-0.125f)}, 4))})).samples,
              std::vector<float>{-0.125f});
    // A stereo file whose last frame was cut short plays the whole frames.
    const WavSound cut = Decoded(Riff({FormatChunk({.channels = 2}), DataChunk({1, 2, 3})}));
    // Three 16-bit samples are 6 bytes, one stereo frame of 4 and half of another.
    EXPECT_EQ(cut.Frames(), 1u);
}

TEST(WavReaderTest, RefusesMalformedFilesSayingWhatIsWrongAndLeavesTheSoundAlone) {
    const Bytes mono = MonoFile();
    Bytes renamed = mono;
    renamed[3] = 'X';
    // Adding a size this close to 4 GiB to an offset must not wrap around and look as if it fitted.
    const Bytes hugeChunk =
        WithU32At(Riff({Chunk("LIST", {}), FormatChunk({}), DataChunk({0})}), 16, 0xFFFFFFF8u);

    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    // Unlike a data chunk, another chunk may not announce more than the file holds. The "LIST"
    // body starts at byte 20, and 20 + 4294967288 wraps to 12 in 32 bits, the start of that same
    // chunk. Each message is only a part of the full error text.
    const std::vector<Case> cases = {
        {"an empty file", {}, "not a WAV file"},
        {"another RIFF kind", renamed, "not a WAV file"},
        {"a chunk size near 4 GiB", hugeChunk, "\"LIST\" chunk at byte 12 announces 4294967288 bytes"},
        {"a short format", Riff({Chunk("fmt ", {1, 0, 1, 0}), DataChunk({0})}), "holds 4 bytes, 16 at least"},
        {"no channels", Riff({FormatChunk({.channels = 0}), DataChunk({0})}), "0 channels are not supported"},
        {"surround", Riff({FormatChunk({.channels = 6}), DataChunk({0, 0, 0, 0, 0, 0})}), "6 channels"},
        {"no sample rate", Riff({FormatChunk({.rate = 0}), DataChunk({0})}),
         "sample rate 0 Hz is out of range"},
        {"an absurd sample rate", Riff({FormatChunk({.rate = 4000000}), DataChunk({0})}), "out of range"},
        {"a wrong frame size", Riff({FormatChunk({.blockAlign = 4}), DataChunk({0, 0})}),
         "said to be 4 bytes"},
        {"A-law samples", Riff({FormatChunk({.tag = 6, .bits = 8}), DataChunk({0})}), "sample format 6"},
        {"12-bit samples", Riff({FormatChunk({.bits = 12}), DataChunk({0})}), "12-bit integer samples"},
        {"16-bit floats", Riff({FormatChunk({.tag = 3, .bits = 16}), DataChunk({0})}),
         "16-bit floating-point samples"},
        {"no format", Riff({DataChunk({0})}), "no \"fmt \" chunk"},
        {"no samples", Riff({FormatChunk({})}), "no \"data\" chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WavSound sound;
        // A mark no file here carries as its rate, so a decoder that fills in the sound before it
        // has checked everything is caught.
        sound.sampleRate = 7;
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes, sound, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(sound.sampleRate, 7);
        EXPECT_TRUE(sound.samples.empty());
    }
}

} // namespace
