/*
 * Stamps copies of one cube over a grid of cells, appending each copy's corners, texture
 * coordinates and indices to a single mesh.
 */
#include "engine/render/VoxelMeshBuilder.h"

namespace engine {

Mesh BuildVoxelBlock(Vec3 size, const VoxelCube& cube, Vec2 tile, float atlasScale) {
    Mesh mesh;
    for (int x = 0; static_cast<float>(x) < size.x; ++x) {
        for (int y = 0; static_cast<float>(y) < size.y; ++y) {
            for (int z = 0; static_cast<float>(z) < size.z; ++z) {
                // Taken before this cube's corners are added, since the cube's triangles count
                // from 0: the second cube's indices start at 8.
                const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
                const Vec3 cell{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
                for (std::size_t j = 0; j < cube.corners.size(); ++j) {
                    mesh.vertices.push_back(cell + cube.corners[j]);
                    // With tile (2, 0), uv (1, 1) and scale 0.25 this gives (0.75, 0.25).
                    mesh.uv.push_back((tile + cube.uvs[j]) * atlasScale);
                }
                for (std::uint32_t index : cube.triangles) {
                    mesh.indices.push_back(base + index);
                }
            }
        }
    }
    return mesh;
}

} // namespace engine
