#include "engine/audio/WavReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace engine {
namespace {

using Bytes = std::span<const unsigned char>;

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
// The limit also keeps the rate within int, to which ReadFormat casts it.
constexpr std::uint32_t MaxSampleRate = 384000;
constexpr std::size_t ChunkHeader = 8;
// An extensible format names its sample format by a GUID whose first two bytes are the plain
// format tag; the rest is this fixed suffix.
constexpr std::array<unsigned char, 14> GuidSuffix = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Reads little-endian whatever the host's byte order: bytes 0x44 0xAC give 0xAC44, which is 44100.
// There is no bounds check, so callers must make sure that at + 1 lies inside the span.
std::uint16_t U16(Bytes bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t U32(Bytes bytes, std::size_t at) {
    return static_cast<std::uint32_t>(U16(bytes, at)) |
           (static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16);
}

// Returns false so that a caller can set the message and leave in one statement.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// A chunk id as text for a message; anything unprintable shows as '?'.
std::string ChunkName(Bytes bytes, std::size_t at) {
    std::string name;
    for (std::size_t i = 0; i < 4; ++i) {
        const unsigned char c = bytes[at + i];
        name += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    return name;
}

bool IdIs(Bytes bytes, std::size_t at, const char* id) {
    return std::equal(id, id + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// The optionals tell a missing chunk from an empty one: an empty "data" chunk is accepted as a
// sound of no frames.
struct Chunks {
    std::optional<Bytes> format;
    std::optional<Bytes> data;
};

// Sizes a writer puts in a header it cannot go back to fill, as ffmpeg does on a pipe (sox writes
// sizes near 2 GiB instead, which run past the end like a cut-off file's).
bool IsStreamedSize(std::uint32_t size) {
    return size == 0 || size == 0xFFFFFFFFu;
}

// Walks the chunks; every size is checked against what is left before it is used, so a damaged
// length cannot send the walk outside the file. Where the RIFF size does not match the file (a
// streamed header, one a few bytes short, one of a file cut off or written to a pipe) the walk
// runs to the end of the file, and the samples run to the end of the file where their own size
// says more than is there or is a streamed one: ffmpeg and sox read such files this way.
bool FindChunks(Bytes bytes, Chunks& chunks, std::string& error) {
    if (bytes.size() < 12 || !IdIs(bytes, 0, "RIFF") || !IdIs(bytes, 8, "WAVE")) {
        return Fail(error, "not a WAV file (no RIFF WAVE header)");
    }
    const std::uint32_t riffSize = U32(bytes, 4);
    const std::uint64_t announced = ChunkHeader + static_cast<std::uint64_t>(riffSize);
    const bool stale = IsStreamedSize(riffSize) || announced != bytes.size();
    const std::uint64_t end = stale ? bytes.size() : announced;
    std::uint64_t at = 12;
    while (at + ChunkHeader <= end) {
        std::uint64_t size = U32(bytes, at + 4);
        const std::uint64_t body = at + ChunkHeader;
        if (IdIs(bytes, at, "data") &&
            (size > end - body || (stale && IsStreamedSize(static_cast<std::uint32_t>(size))))) {
            size = end - body;
        }
        if (size > end - body) {
            if (chunks.format && chunks.data) {
                break; // whatever trails the samples is not needed
            }
            return Fail(error, "the \"" + ChunkName(bytes, at) + "\" chunk at byte " + std::to_string(at) +
                                   " announces " + std::to_string(size) + " bytes, only " +
                                   std::to_string(end - body) + " follow");
        }
        const Bytes content = bytes.subspan(body, size);
        if (IdIs(bytes, at, "fmt ") && !chunks.format) {
            chunks.format = content;
        } else if (IdIs(bytes, at, "data") && !chunks.data) {
            chunks.data = content;
        }
        at = body + size + (size & 1); // chunks start on even offsets
    }
    if (!chunks.format) {
        return Fail(error, "no \"fmt \" chunk");
    }
    if (!chunks.data) {
        return Fail(error, "no \"data\" chunk");
    }
    return true;
}

enum class Encoding { Unsigned8, Signed16, Signed24, Signed32, Float32, Float64 };

struct Format {
    int channels = 0;
    int sampleRate = 0;
    Encoding encoding = Encoding::Signed16;
    std::size_t sampleBytes = 2;
    std::size_t FrameBytes() const { return static_cast<std::size_t>(channels) * sampleBytes; }
};

// Needs the 16 bytes that ReadFormat has already checked. An extensible format that is too short
// or has a foreign suffix yields 0, which ReadFormat then refuses as not PCM.
std::uint16_t SampleFormat(Bytes fmt) {
    const std::uint16_t tag = U16(fmt, 0);
    if (tag != FormatExtensible) {
        return tag;
    }
    // The GUID occupies bytes 24 to 39: the tag in the first two, the suffix from 26 on, hence the
    // minimum of 40.
    if (fmt.size() < 40 || !std::equal(GuidSuffix.begin(), GuidSuffix.end(), fmt.begin() + 26)) {
        return 0;
    }
    return U16(fmt, 24);
}

// The encodings common tools write: unsigned 8-bit, signed 16-, 24- and 32-bit integers, and
// 32- or 64-bit floats.
std::optional<Encoding> EncodingOf(std::uint16_t sampleFormat, std::uint16_t bits) {
    if (sampleFormat == FormatPcm) {
        switch (bits) {
        case 8:
            return Encoding::Unsigned8;
        case 16:
            return Encoding::Signed16;
        case 24:
            return Encoding::Signed24;
        case 32:
            return Encoding::Signed32;
        default:
            return std::nullopt;
        }
    }
    if (sampleFormat == FormatFloat && (bits == 32 || bits == 64)) {
        return bits == 32 ? Encoding::Float32 : Encoding::Float64;
    }
    return std::nullopt;
}

bool ReadFormat(Bytes fmt, Format& format, std::string& error) {
    if (fmt.size() < 16) {
        return Fail(error, "the \"fmt \" chunk holds " + std::to_string(fmt.size()) +
                               " bytes, 16 at least are needed");
    }
    const std::uint16_t sampleFormat = SampleFormat(fmt);
    const std::uint16_t channels = U16(fmt, 2);
    const std::uint32_t rate = U32(fmt, 4);
    const std::uint16_t blockAlign = U16(fmt, 12);
    const std::uint16_t bits = U16(fmt, 14);
    if (sampleFormat != FormatPcm && sampleFormat != FormatFloat) {
        return Fail(error, "unsupported sample format " + std::to_string(sampleFormat) +
                               " (only integer and floating-point PCM are read)");
    }
    const std::optional<Encoding> encoding = EncodingOf(sampleFormat, bits);
    if (!encoding) {
        return Fail(error,
                    std::to_string(bits) + "-bit " +
                        (sampleFormat == FormatFloat ? "floating-point" : "integer") +
                        " samples are not supported (8, 16, 24 or 32-bit integers, 32 or 64-bit floats)");
    }
    if (channels != 1 && channels != 2) {
        return Fail(error, std::to_string(channels) + " channels are not supported (mono or stereo only)");
    }
    if (rate == 0 || rate > MaxSampleRate) {
        return Fail(error, "sample rate " + std::to_string(rate) + " Hz is out of range");
    }
    const unsigned frameBytes = channels * (bits / 8u);
    if (blockAlign != frameBytes) {
        return Fail(error, "a frame is said to be " + std::to_string(blockAlign) + " bytes, " +
                               std::to_string(channels) + " channels of " + std::to_string(bits) +
                               " bits are " + std::to_string(frameBytes));
    }
    format.channels = channels;
    format.sampleRate = static_cast<int>(rate);
    format.encoding = *encoding;
    format.sampleBytes = bits / 8u;
    return true;
}

float DecodeSample(Bytes data, std::size_t at, Encoding encoding) {
    switch (encoding) {
    case Encoding::Unsigned8:
        return (static_cast<float>(data[at]) - 128.0f) / 128.0f;
    case Encoding::Signed16:
        return static_cast<float>(static_cast<std::int16_t>(U16(data, at))) / 32768.0f;
    case Encoding::Signed24: {
        // The three bytes into the top of an int32, so its sign is the sample's.
        const auto top = static_cast<std::int32_t>(static_cast<std::uint32_t>(data[at]) << 8 |
                                                   static_cast<std::uint32_t>(data[at + 1]) << 16 |
                                                   static_cast<std::uint32_t>(data[at + 2]) << 24);
        return static_cast<float>(top / 256) / 8388608.0f;
    }
    case Encoding::Signed32:
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(U32(data, at))) /
                                  2147483648.0);
    case Encoding::Float32: {
        const std::uint32_t raw = U32(data, at);
        float value = 0.0f;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    case Encoding::Float64: {
        const std::uint64_t raw = U32(data, at) | static_cast<std::uint64_t>(U32(data, at + 4)) << 32;
        double value = 0.0;
        std::memcpy(&value, &raw, sizeof value);
        return static_cast<float>(std::clamp(std::isfinite(value) ? value : 0.0, -1.0, 1.0));
    }
    }
    return 0.0f;
}

// Floats may stray past full scale or hold no number at all; the mixer gets neither.
float Sane(float sample) {
    return std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
}

std::vector<float> DecodeSamples(Bytes data, const Format& format) {
    std::vector<float> samples(data.size() / format.sampleBytes);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = Sane(DecodeSample(data, i * format.sampleBytes, format.encoding));
    }
    return samples;
}

std::string TooLarge(std::uintmax_t size, std::uintmax_t maxBytes) {
    return "the file is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
           " a sound may have";
}

} // namespace

namespace {

// Checks the file and finds its format and sample bytes, without decoding them.
bool ParseWav(Bytes bytes, Format& format, Bytes& data, std::string& error, std::uintmax_t maxBytes) {
    if (bytes.size() > maxBytes) {
        return Fail(error, TooLarge(bytes.size(), maxBytes));
    }
    Chunks chunks;
    if (!FindChunks(bytes, chunks, error) || !ReadFormat(*chunks.format, format, error)) {
        return false;
    }
    // A partial frame at the end (an odd trailing byte, a cut-off last frame) is not a sound.
    chunks.data = chunks.data->first(chunks.data->size() - chunks.data->size() % format.FrameBytes());
    data = *chunks.data;
    return true;
}

} // namespace

bool DecodeWav(Bytes bytes, WavSound& out, std::string& error, std::uintmax_t maxBytes) {
    Format format;
    Bytes data;
    if (!ParseWav(bytes, format, data, error, maxBytes)) {
        return false;
    }
    out.sampleRate = format.sampleRate;
    out.channels = format.channels;
    out.samples = DecodeSamples(data, format);
    return true;
}

bool WavSeconds(Bytes bytes, float& seconds, std::string& error, std::uintmax_t maxBytes) {
    Format format;
    Bytes data;
    if (!ParseWav(bytes, format, data, error, maxBytes)) {
        return false;
    }
    const std::size_t frames = data.size() / format.FrameBytes();
    seconds = static_cast<float>(frames) / static_cast<float>(format.sampleRate);
    return true;
}

} // namespace engine
