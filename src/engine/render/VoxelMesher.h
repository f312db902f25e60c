#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/VoxFile.h"

namespace engine {

// No model the game draws needs more triangles than this (the largest it ships has a few thousand);
// a file that would mesh to more (a 256-cube checkerboard gives a hundred million) is refused
// before it exhausts memory. At about 100 bytes a triangle this is some 50 MB.
inline constexpr std::size_t MaxModelTriangles = 500'000;

// Thrown by the meshers when a model would pass its triangle budget.
class MeshTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns a voxel model into one mesh: the engine is y-up, so a voxel at the file's (x, y, z) fills
// the unit cell at (x, z, y), shifted by -`origin`. Faces between filled cells are dropped, and
// neighbouring faces of one colour and one shading are merged into larger quads (greedy meshing).
// Each vertex carries its face's normal, its palette colour and an ambient occlusion factor in
// `occlusion` (1 open, down to 0 in a corner closed on three sides) from the cells around that
// corner in front of the face. Quads split along the diagonal whose corners are lighter, so the
// shading of a corner does not streak across the quad.
// More than `triangleBudget` triangles throw MeshTooLarge.
Mesh MeshVoxelModel(const VoxModel& model, const VoxFile& palette, Vec3 origin = {},
                    std::size_t triangleBudget = MaxModelTriangles);

// The whole file as its editor shows it: every model its scene places, turned and moved there, or
// the first model of a file without a scene; the whole stands on the centre of its footprint at its
// lowest layer. `leftOut` receives the models nothing shows (ascending). The budget holds for the
// whole.
Mesh MeshVoxFile(const VoxFile& file, std::vector<std::size_t>& leftOut,
                 std::size_t triangleBudget = MaxModelTriangles);

// The centre of the model's footprint at its lowest layer, in the engine's axes: models stand on
// this point.
Vec3 BottomCentre(const VoxModel& model);

} // namespace engine
