#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/Vec.h"
#include "engine/render/Mesh.h"
#include "engine/render/VoxFile.h"

// The ground an island shows: a grass top that gives way to sand near its edge, and all round it a
// beach that steps down into the sea, or on a cliff side a drop of earth and rock straight into
// the water with a few boulders at its foot. It is only a look: the island's walkable floor is its
// own (invisible) block, so the ground changes nothing the game does.
namespace IslandGround {

enum Side { East, North, West, South };

struct Style {
    // Picks the wobble of the sand line, the beach's steps and the boulders: each island its own.
    std::uint32_t seed = 1;
    std::array<bool, 4> cliff{}; // by Side
};

// Parses "north east" (any of east, north, west, south, spaced); false on a word it does not know.
bool ParseCliffs(std::string_view text, std::array<bool, 4>& cliffs);

// How far the ground reaches beyond the floor's edge, in metres.
inline constexpr float Margin = 2.5f;
// Where the beach's wet step typically meets the sea, beyond the floor's edge: the surf starts there.
inline constexpr float SurfOutset = 0.7f;
// The edge of a voxel of the ground, in metres (larger on an island too big for a model's grid).
float CellSize(Vec2 floorSize);

// The ground as a voxel model (file axes: z up) and its palette. Voxel (x, y, z) fills the cell
// whose lowest corner lies at (x, z - Depth, y) * CellSize - (Margin, 0, Margin) in the floor's
// own metres: (0, 0, 0) is the floor's corner at its least x and z, on its top.
struct Voxels {
    engine::VoxModel model;
    engine::VoxFile palette;
    float cell = 0.25f;
    int layersBelowTop = 0; // the layers under the floor's top
};
Voxels Build(Vec2 floorSize, const Style& style);

// The ground as a mesh, in the floor's own metres as above.
engine::Mesh BuildMesh(Vec2 floorSize, const Style& style);

} // namespace IslandGround
