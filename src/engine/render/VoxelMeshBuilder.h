#pragma once

#include <array>
#include <cstdint>

#include "engine/render/Mesh.h"

namespace engine {

// The corners, their texture coordinates and the triangles of one unit cube, as a block's
// cubes repeat them.
struct VoxelCube {
    std::array<Vec3, 8> corners;
    std::array<Vec2, 8> uvs;
    std::array<std::uint32_t, 36> triangles;
};

// A block of unit cubes filling `size` (for each axis, cubes at 0, 1, … while below the size, so
// a size of 2.5 gives three and 0 or less none). Every cube has its own eight corners, offset by
// its cell, with texture coordinates atlasScale × (tile + the cube's uv); neighbouring cubes share
// nothing. No normals are set.
Mesh BuildVoxelBlock(Vec3 size, const VoxelCube& cube, Vec2 tile, float atlasScale);

} // namespace engine
