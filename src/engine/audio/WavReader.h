#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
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

// Decodes a RIFF WAVE file of 16-bit PCM, mono or stereo, at any rate. Chunks other than "fmt "
// and "data" are skipped. A file that does not hold exactly that, or whose chunk sizes do not fit
// in its bytes, is refused: false, with `error` saying what is wrong and `out` left untouched.
bool DecodeWav(std::span<const unsigned char> bytes, WavSound& out, std::string& error,
               std::uintmax_t maxBytes = MaxWavBytes);

// Reads and decodes a file; the error names the file.
bool ReadWavFile(const std::filesystem::path& path, WavSound& out, std::string& error,
                 std::uintmax_t maxBytes = MaxWavBytes);

// The length of the sound in a file, checked as ReadWavFile checks it but without decoding it.
bool ReadWavSeconds(const std::filesystem::path& path, float& seconds, std::string& error,
                    std::uintmax_t maxBytes = MaxWavBytes);

} // namespace engine
