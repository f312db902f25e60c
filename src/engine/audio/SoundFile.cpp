/*
 * Turns sound files into samples, or only into a length in seconds. The file functions check the
 * size, load all the bytes and pick the Ogg Vorbis or WAV path by the first four bytes. Both Ogg
 * functions open their stream through the same checks on size, channels and sample rate. Failures
 * come back as false with a message in `error`, to which the file functions add the path.
 */
#include "engine/audio/SoundFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

using Bytes = std::span<const unsigned char>;

// Also keeps an accepted rate well inside an int, the type WavSound's rate is cast to.
constexpr int MaxSampleRate = 384000;

// Returns false so that a caller can set the message and leave in one statement.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// The phrases are worded to stand in brackets after a fuller message; a code without one keeps its
// number.
std::string VorbisError(int code) {
    switch (code) {
    case VORBIS_outofmem:
        return "out of memory";
    case VORBIS_feature_not_supported:
        return "it uses a feature the decoder lacks";
    case VORBIS_too_many_channels:
        return "too many channels";
    case VORBIS_unexpected_eof:
        return "the stream ends early";
    case VORBIS_invalid_setup:
        return "its codec setup is damaged";
    case VORBIS_invalid_stream:
        return "its stream is damaged";
    case VORBIS_missing_capture_pattern:
        return "no Ogg page where one should start";
    case VORBIS_invalid_stream_structure_version:
        return "an unknown Ogg page version";
    case VORBIS_continued_packet_flag_invalid:
        return "a packet continues where none began";
    case VORBIS_incorrect_stream_serial_number:
        return "pages of another stream are mixed in";
    case VORBIS_invalid_first_page:
        return "its first page is not a Vorbis header";
    case VORBIS_bad_packet_type:
        return "a packet of an unknown type";
    case VORBIS_cant_find_last_page:
        return "its last page cannot be found";
    case VORBIS_ogg_skeleton_not_supported:
        return "it is an Ogg Skeleton stream";
    default:
        return "decoder error " + std::to_string(code);
    }
}

// unique_ptr skips the deleter for a null handle, so a failed open needs no special care.
struct CloseVorbis {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};
using Vorbis = std::unique_ptr<stb_vorbis, CloseVorbis>;

// Opens the stream and checks what it holds before anything is decoded.
Vorbis OpenVorbis(Bytes bytes, stb_vorbis_info& info, std::string& error) {
    // The decoder takes the length as an int, so a larger size must be refused before the cast
    // below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Fail(error, "the stream is too large");
        return nullptr;
    }
    int code = 0;
    // The decoder reads from `bytes` in place, so the buffer has to outlive the returned handle.
    Vorbis vorbis(stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr));
    if (!vorbis) {
        Fail(error, "not a readable Ogg Vorbis stream (" + VorbisError(code) + ")");
        return nullptr;
    }
    info = stb_vorbis_get_info(vorbis.get());
    if (info.channels != 1 && info.channels != 2) {
        Fail(error, std::to_string(info.channels) + " channels are not supported (mono or stereo only)");
        return nullptr;
    }
    // Refusing zero here is what lets OggVorbisSeconds divide by the rate.
    if (info.sample_rate == 0 || info.sample_rate > static_cast<unsigned>(MaxSampleRate)) {
        Fail(error, "sample rate " + std::to_string(info.sample_rate) + " Hz is out of range");
        return nullptr;
    }
    return vorbis;
}

// Compares exactly four bytes, so `magic` needs at least four characters; shorter input is no
// match.
bool StartsWith(Bytes bytes, const char* magic) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0;
}

std::string TooLarge(std::uintmax_t size, std::uintmax_t maxBytes) {
    return "the file is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
           " a sound may have";
}

bool ReadFileBytes(const std::filesystem::path& path, std::vector<unsigned char>& bytes, std::string& error,
                   std::uintmax_t maxBytes) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The size is compared before loading, so an oversized file is not read into memory. When
    // file_size fails it returns the largest value, and testing `ec` first keeps that from being
    // reported as too large.
    if (!ec && size > maxBytes) {
        return Fail(error, path.string() + ": " + TooLarge(size, maxBytes));
    }
    if (ec || !ReadWholeFile(path, bytes)) {
        return Fail(error, path.string() + ": cannot be read");
    }
    return true;
}

} // namespace

// Samples gather in a local vector and `out` is assigned only after the last check, so a failure
// leaves it as it was.
bool DecodeOggVorbis(Bytes bytes, WavSound& out, std::string& error, std::size_t maxSamples) {
    stb_vorbis_info info{};
    const Vorbis vorbis = OpenVorbis(bytes, info, error);
    if (!vorbis) {
        return false;
    }
    const auto channels = static_cast<std::size_t>(info.channels);
    std::vector<float> samples;
    // The stream states its own length in frames, so the reservation is capped: a false length
    // can't reserve more than `maxSamples` frames. It is only a hint, and the vector still grows
    // if the length reads as 0.
    samples.reserve(std::min<std::size_t>(stb_vorbis_stream_length_in_samples(vorbis.get()), maxSamples) *
                    channels);
    std::array<float, 4096> buffer{};
    for (;;) {
        // The size passed in counts floats, but the result counts frames: 4096 floats hold at most
        // 2048 stereo frames. Zero means that no more can be decoded, and what came before is
        // kept.
        const int frames = stb_vorbis_get_samples_float_interleaved(
            vorbis.get(), info.channels, buffer.data(), static_cast<int>(buffer.size()));
        if (frames <= 0) {
            break;
        }
        const std::size_t count = static_cast<std::size_t>(frames) * channels;
        // The limit counts the samples of both channels together and is tested before appending;
        // reaching it exactly is still allowed.
        if (samples.size() + count > maxSamples) {
            return Fail(error, "it decodes to more than the " + std::to_string(maxSamples) +
                                   " samples a sound may have");
        }
        // A lossy codec may ring a little past full scale; the mixer gets nothing outside it.
        for (std::size_t i = 0; i < count; ++i) {
            // NaN would pass through std::clamp unchanged, so values that aren't finite become
            // silence first.
            samples.push_back(std::isfinite(buffer[i]) ? std::clamp(buffer[i], -1.0f, 1.0f) : 0.0f);
        }
    }
    if (samples.empty()) {
        return Fail(error, "the Ogg Vorbis stream holds no sound (" +
                               VorbisError(stb_vorbis_get_error(vorbis.get())) + ")");
    }
    out.sampleRate = static_cast<int>(info.sample_rate);
    out.channels = info.channels;
    out.samples = std::move(samples);
    return true;
}

bool OggVorbisSeconds(Bytes bytes, float& seconds, std::string& error) {
    stb_vorbis_info info{};
    const Vorbis vorbis = OpenVorbis(bytes, info, error);
    if (!vorbis) {
        return false;
    }
    // Zero is how the decoder reports a length it can't find, so it counts as a failure and not as
    // an empty sound.
    const unsigned frames = stb_vorbis_stream_length_in_samples(vorbis.get());
    if (frames == 0) {
        return Fail(error, "the Ogg Vorbis stream's length cannot be read (" +
                               VorbisError(stb_vorbis_get_error(vorbis.get())) + ")");
    }
    // Divides as double because a float can't hold every large frame count exactly. 66150 frames
    // at 44100 Hz give 1.5 seconds.
    seconds = static_cast<float>(static_cast<double>(frames) / info.sample_rate);
    return true;
}

bool ReadSoundFile(const std::filesystem::path& path, WavSound& out, std::string& error,
                   std::uintmax_t maxBytes) {
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, bytes, error, maxBytes)) {
        return false;
    }
    // Whatever doesn't start with the Ogg mark goes to the WAV decoder, so a file of another kind
    // gets that decoder's error. `maxBytes` is handed on for WAV only; Ogg output is bounded by
    // MaxSoundSamples.
    const bool ok = StartsWith(bytes, "OggS") ? DecodeOggVorbis(bytes, out, error)
                                              : DecodeWav(bytes, out, error, maxBytes);
    if (!ok) {
        // Only decoder errors need the path added, since ReadFileBytes already puts it in its own.
        error = path.string() + ": " + error;
    }
    return ok;
}

// Loads the whole file as ReadSoundFile does, so it saves the decoding but not the reading.
bool ReadSoundSeconds(const std::filesystem::path& path, float& seconds, std::string& error,
                      std::uintmax_t maxBytes) {
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, bytes, error, maxBytes)) {
        return false;
    }
    const bool ok = StartsWith(bytes, "OggS") ? OggVorbisSeconds(bytes, seconds, error)
                                              : WavSeconds(bytes, seconds, error, maxBytes);
    if (!ok) {
        error = path.string() + ": " + error;
    }
    return ok;
}

} // namespace engine
