#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/VoxFile.h"

namespace engine {

// Turns a voxel model into one mesh: the engine is y-up, so a voxel at the file's (x, y, z) fills
// the unit cell at (x, z, y), shifted by -`origin`. Faces between filled cells are dropped, and
// neighbouring faces of one colour and one shading are merged into larger quads (greedy meshing).
// Each vertex carries its face's normal, its palette colour and an ambient occlusion factor in
// `occlusion` (1 open, down to 0 in a corner closed on three sides) from the cells around that
// corner in front of the face. Quads split along the diagonal whose corners are lighter, so the
// shading of a corner does not streak across the quad.
Mesh MeshVoxelModel(const VoxModel& model, const VoxFile& palette, Vec3 origin = {});

// The centre of the model's footprint at its lowest layer, in the engine's axes: models stand on
// this point.
Vec3 BottomCentre(const VoxModel& model);

} // namespace engine
