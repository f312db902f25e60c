#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace engine {

// One filled cell of a voxel model, in the file's own axes (z is up), with its palette index
// (1 to 255; 0 means empty and never names a voxel).
struct Voxel {
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::uint8_t z = 0;
    std::uint8_t colorIndex = 0;

    friend constexpr bool operator==(const Voxel&, const Voxel&) = default;
};

struct VoxRgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend constexpr bool operator==(const VoxRgba&, const VoxRgba&) = default;
};

// A model's extent in voxels along the file's x, y and z, and its filled cells.
struct VoxModel {
    int sizeX = 0;
    int sizeY = 0;
    int sizeZ = 0;
    std::vector<Voxel> voxels;
};

// Where the file's scene puts one of its models: voxel v of model `model` lands at
// rotation * (v - size / 2) + translation, in the file's axes (size / 2 rounded down, as the
// editors place a model by its centre).
struct VoxInstance {
    std::size_t model = 0;
    // Rows of a signed permutation matrix.
    std::array<std::array<int, 3>, 3> rotation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    std::array<int, 3> translation{};

    friend bool operator==(const VoxInstance&, const VoxInstance&) = default;
};

// A MagicaVoxel file as far as a flat-shaded model needs it: its models, where its scene places
// them, and their palette.
struct VoxFile {
    static constexpr int CurrentVersion = 150;
    // The editors allow no more than this along any axis.
    static constexpr int MaxSize = 256;

    int version = CurrentVersion;
    std::vector<VoxModel> models;
    // The palette as stored: entry i is the colour of index i + 1 (the last entry is unused).
    std::array<VoxRgba, 256> palette{};
    // False when the file had no palette; `palette` then holds the format's default palette.
    bool hasPalette = false;
    // What the file's scene graph (nTRN, nGRP and nSHP chunks) shows, hidden nodes and layers left
    // out; `hasScene` is false for a file without one (older editors, our own files), which shows
    // its first model.
    bool hasScene = false;
    std::vector<VoxInstance> instances;

    VoxRgba ColorOf(std::uint8_t index) const { return palette[static_cast<std::size_t>(index + 255) % 256]; }
};

// A file that is not a voxel model or that contradicts itself; the message says where.
class VoxFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a whole file's bytes. Everything the file claims (chunk sizes, voxel counts, coordinates)
// is checked against what is there before it is used; unknown chunks are skipped.
VoxFile ReadVoxFile(std::span<const std::uint8_t> bytes);

// The palette that applies to a file without an RGBA chunk, stored as that chunk would be.
const std::array<VoxRgba, 256>& DefaultVoxPalette();

// Writes the chunks MAIN, PACK (only for several models), SIZE and XYZI per model, and RGBA.
std::vector<std::uint8_t> WriteVoxFile(const VoxFile& file);

} // namespace engine
