#pragma once

#include <optional>

#include "core/Vec.h"

namespace engine {
class World;
}

// Where the avatar can walk, as its own floor test sees it: the ground is made of unit cells
// centred on half units, and a cell is floor when a collider lies under its centre. The avatar
// only steps into a cell whose next cell along its way is floor too, so the spots it can stand on
// are those of cells with floor on all four sides; it can be at any point of such a cell that no
// obstacle fills.
namespace WalkableGround {

// How far around a point a resting spot is looked for, in cells along x and z.
inline constexpr int SearchCells = 3;

// Whether the cell around (x, z) has floor for an avatar at height `groundY`.
bool IsFloorCell(const engine::World& world, float x, float z, float groundY);

// Whether the avatar can stand at `point` (its y is the ground's height).
bool IsStandable(const engine::World& world, Vec3 point);

// The standable spot nearest to `point` within SearchCells cells of it (`point` itself when it is
// standable); none when there is none that close. Asks the same cells in the same order every
// time, so the same world gives the same answer.
std::optional<Vec3> NearestStandable(const engine::World& world, Vec3 point);

} // namespace WalkableGround
