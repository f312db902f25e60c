#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "engine/audio/WavReader.h"

namespace engine {

// No clip the game plays decodes to more samples than this (over six minutes of 44.1 kHz stereo):
// a compressed file that would unpack past it is refused before it fills memory.
inline constexpr std::size_t MaxSoundSamples = 32u << 20;

// Decodes an Ogg Vorbis stream, mono or stereo, into floats from -1 to 1. A stream that does not
// decode, or that holds other channel counts, is refused: false, with `error` saying why and `out`
// left untouched.
bool DecodeOggVorbis(std::span<const unsigned char> bytes, WavSound& out, std::string& error,
                     std::size_t maxSamples = MaxSoundSamples);

// The length of an Ogg Vorbis stream, from its headers and its last page, without decoding it.
bool OggVorbisSeconds(std::span<const unsigned char> bytes, float& seconds, std::string& error);

// Reads a sound file of either kind the game knows, told apart by its first bytes (Ogg Vorbis or
// WAV, whatever the file's name says); the error names the file.
bool ReadSoundFile(const std::filesystem::path& path, WavSound& out, std::string& error,
                   std::uintmax_t maxBytes = MaxWavBytes);

// The length of the sound in a file, checked as ReadSoundFile checks it but without decoding it.
bool ReadSoundSeconds(const std::filesystem::path& path, float& seconds, std::string& error,
                      std::uintmax_t maxBytes = MaxWavBytes);

} // namespace engine
