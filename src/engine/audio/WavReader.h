#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved samples from -1 to 1, `channels` per frame.
struct WavSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

// Far beyond any clip the game ships (six minutes of 44.1 kHz stereo), so a stray file of the
// wrong kind is refused before it is read into memory.
inline constexpr std::uintmax_t MaxWavBytes = 64u << 20;

// Decodes a RIFF WAVE file of integer PCM (8, 16, 24 or 32 bits) or floating-point PCM (32 or 64
// bits), mono or stereo, at any rate. Chunks other than "fmt " and "data" are skipped. Files as
// common tools write them are read as those tools read them: a streamed header (sizes of 0 or
// 0xFFFFFFFF), a RIFF size a little short of the file, a partial frame at the end of the samples.
// A file that holds anything else, or whose chunk sizes do not fit in its bytes, is refused: false,
// with `error` saying what is wrong and `out` left untouched.
bool DecodeWav(std::span<const unsigned char> bytes, WavSound& out, std::string& error,
               std::uintmax_t maxBytes = MaxWavBytes);

// The length of the sound in a file's bytes, checked as DecodeWav checks them but without decoding.
bool WavSeconds(std::span<const unsigned char> bytes, float& seconds, std::string& error,
                std::uintmax_t maxBytes = MaxWavBytes);

} // namespace engine
