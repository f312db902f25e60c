/*
 * Reads 16-bit PCM WAV data in stages, each relying on the checks of the one before. FindChunks
 * locates the format and sample bytes, ReadFormat accepts or refuses the format, and ParseWav
 * joins the two and checks that the samples form whole frames. DecodeWav then converts the
 * samples, while ReadWavSeconds stops at their byte count. Up to that point the sample bytes are
 * only viewed through spans into the caller's buffer, which must therefore outlive them. Failures
 * travel up as false with a message in `error`, and the functions that take a path put it in
 * front.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

using Bytes = std::span<const unsigned char>;

constexpr std::uint16_t FormatPcm = 1;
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

// Walks the chunks inside the RIFF size; every size is checked against what is left before it is
// used, so a damaged length cannot send the walk outside the file.
bool FindChunks(Bytes bytes, Chunks& chunks, std::string& error) {
    if (bytes.size() < 12 || !IdIs(bytes, 0, "RIFF") || !IdIs(bytes, 8, "WAVE")) {
        return Fail(error, "not a WAV file (no RIFF WAVE header)");
    }
    // The RIFF size leaves out its own 8-byte header, so a stored 36 means the content ends at
    // byte 44. The sum is made in 64 bits because a size near the 32-bit limit would wrap. Bytes
    // past this end are ignored.
    const std::uint64_t end = ChunkHeader + static_cast<std::uint64_t>(U32(bytes, 4));
    if (end > bytes.size()) {
        return Fail(error, "truncated: the header announces " + std::to_string(end) +
                               " bytes, the file holds " + std::to_string(bytes.size()));
    }
    std::uint64_t at = 12;
    while (at + ChunkHeader <= end) {
        const std::uint64_t size = U32(bytes, at + 4);
        const std::uint64_t body = at + ChunkHeader;
        // The loop condition guarantees body <= end, so the subtraction cannot wrap; comparing
        // body + size would need its own care about overflow.
        if (size > end - body) {
            return Fail(error, "the \"" + ChunkName(bytes, at) + "\" chunk at byte " + std::to_string(at) +
                                   " announces " + std::to_string(size) + " bytes, only " +
                                   std::to_string(end - body) + " follow");
        }
        const Bytes content = bytes.subspan(body, size);
        // The first chunk of each kind counts; later duplicates are walked over like unknown
        // chunks.
        if (IdIs(bytes, at, "fmt ") && !chunks.format) {
            chunks.format = content;
        } else if (IdIs(bytes, at, "data") && !chunks.data) {
            chunks.data = content;
        }
        // A 5-byte chunk at offset 12 has its body at 20 and the next header at 26, not 25. If the
        // pad byte is missing after the last chunk, `at` merely passes the end and the walk stops.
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

struct Format {
    int channels = 0;
    int sampleRate = 0;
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
    if (sampleFormat != FormatPcm) {
        return Fail(error,
                    "unsupported sample format " + std::to_string(sampleFormat) + " (only PCM is read)");
    }
    if (bits != 16) {
        return Fail(error, std::to_string(bits) + "-bit samples are not supported (only 16-bit)");
    }
    if (channels != 1 && channels != 2) {
        return Fail(error, std::to_string(channels) + " channels are not supported (mono or stereo only)");
    }
    if (rate == 0 || rate > MaxSampleRate) {
        return Fail(error, "sample rate " + std::to_string(rate) + " Hz is out of range");
    }
    // Later code computes the frame size as channels * 2, so a header that disagrees, such as
    // stereo with 2 instead of 4, is refused rather than misread.
    if (blockAlign != channels * 2) {
        return Fail(error, "a frame is said to be " + std::to_string(blockAlign) + " bytes, " +
                               std::to_string(channels) + " channels of 16 bits are " +
                               std::to_string(channels * 2));
    }
    format.channels = channels;
    format.sampleRate = static_cast<int>(rate);
    return true;
}

std::vector<float> DecodeSamples(Bytes data) {
    std::vector<float> samples(data.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The cast to int16_t restores the sign: bytes 0x00 0x80 read as 32768, become -32768 and
        // give exactly -1. The largest value, 32767, stays just below 1.
        samples[i] = static_cast<float>(static_cast<std::int16_t>(U16(data, 2 * i))) / 32768.0f;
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
    // Repeated for files too, as this measures the bytes really read and not the size reported
    // beforehand.
    if (bytes.size() > maxBytes) {
        return Fail(error, TooLarge(bytes.size(), maxBytes));
    }
    Chunks chunks;
    if (!FindChunks(bytes, chunks, error) || !ReadFormat(*chunks.format, format, error)) {
        return false;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(format.channels) * 2;
    // A sample cut off in the middle of a frame would leave the channels uneven: 6 bytes of stereo
    // are one and a half frames.
    if (chunks.data->size() % frameBytes != 0) {
        return Fail(error, "the \"data\" chunk holds " + std::to_string(chunks.data->size()) +
                               " bytes, not a whole number of " + std::to_string(frameBytes) +
                               "-byte frames");
    }
    data = *chunks.data;
    return true;
}

// Reads the file whole, naming it in any error.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<unsigned char>& bytes, std::string& error,
                   std::uintmax_t maxBytes) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Asked before reading, so an oversized file never takes up memory. If the size query itself
    // fails, the next check reports the file as unreadable.
    if (!ec && size > maxBytes) {
        return Fail(error, path.string() + ": " + TooLarge(size, maxBytes));
    }
    if (ec || !ReadWholeFile(path, bytes)) {
        return Fail(error, path.string() + ": cannot be read");
    }
    return true;
}

} // namespace

bool DecodeWav(Bytes bytes, WavSound& out, std::string& error, std::uintmax_t maxBytes) {
    Format format;
    Bytes data;
    if (!ParseWav(bytes, format, data, error, maxBytes)) {
        return false;
    }
    // `out` is written only from here on, after all checks have passed, so a refused file leaves
    // the caller's sound as it was.
    out.sampleRate = format.sampleRate;
    out.channels = format.channels;
    out.samples = DecodeSamples(data);
    return true;
}

bool ReadWavFile(const std::filesystem::path& path, WavSound& out, std::string& error,
                 std::uintmax_t maxBytes) {
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, bytes, error, maxBytes)) {
        return false;
    }
    if (!DecodeWav(bytes, out, error, maxBytes)) {
        // DecodeWav knows no path, so it is added here; errors from ReadFileBytes already carry
        // it.
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

bool ReadWavSeconds(const std::filesystem::path& path, float& seconds, std::string& error,
                    std::uintmax_t maxBytes) {
    std::vector<unsigned char> bytes;
    Format format;
    Bytes data;
    if (!ReadFileBytes(path, bytes, error, maxBytes)) {
        return false;
    }
    if (!ParseWav(bytes, format, data, error, maxBytes)) {
        error = path.string() + ": " + error;
        return false;
    }
    // For 88200 bytes of mono at 44100 Hz this gives 44100 frames, so 1 second. ReadFormat has
    // ruled out zero channels and a zero rate, so neither division can fail.
    const std::size_t frames = data.size() / (static_cast<std::size_t>(format.channels) * 2);
    seconds = static_cast<float>(frames) / static_cast<float>(format.sampleRate);
    return true;
}

} // namespace engine
