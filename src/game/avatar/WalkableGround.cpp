#include "avatar/WalkableGround.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/Physics.h"

namespace WalkableGround {
namespace {

// The avatar's own floor probe: a box a little smaller than a cell, one unit below its centre.
constexpr Vec3 FloorProbeHalfExtents{0.4f, 0.4f, 0.4f};
// An obstacle is whatever fills the space just above the ground at a spot.
constexpr Vec3 ObstacleProbeHalfExtents{0.05f, 0.35f, 0.05f};
constexpr float ObstacleProbeHeight = 0.5f;
// A spot moved into a cell keeps this far inside it, clear of the line between two cells.
constexpr float CellInset = 0.05f;

constexpr int Side = 2 * SearchCells + 1;
// The floor cells around the search area, one more cell on every side for the neighbours.
constexpr int FloorSide = Side + 2;

bool Overlaps(const engine::World& world, Vec3 centre, Vec3 halfExtents) {
    std::array<engine::BoxCollider*, 1> hit{};
    return engine::Physics::OverlapBoxNonAlloc(world, centre, halfExtents, hit) > 0;
}

float CellCentre(float coordinate) {
    return std::floor(coordinate) + 0.5f;
}

bool IsObstructed(const engine::World& world, Vec3 point) {
    return Overlaps(world, {point.x, point.y + ObstacleProbeHeight, point.z}, ObstacleProbeHalfExtents);
}

} // namespace

bool IsFloorCell(const engine::World& world, float x, float z, float groundY) {
    return Overlaps(world, {CellCentre(x), groundY - 1.0f, CellCentre(z)}, FloorProbeHalfExtents);
}

bool IsStandable(const engine::World& world, Vec3 point) {
    const float x = CellCentre(point.x);
    const float z = CellCentre(point.z);
    return IsFloorCell(world, x, z, point.y) && IsFloorCell(world, x - 1.0f, z, point.y) &&
           IsFloorCell(world, x + 1.0f, z, point.y) && IsFloorCell(world, x, z - 1.0f, point.y) &&
           IsFloorCell(world, x, z + 1.0f, point.y) && !IsObstructed(world, point);
}

std::optional<Vec3> NearestStandable(const engine::World& world, Vec3 point) {
    if (IsStandable(world, point)) {
        return point;
    }
    const float originX = CellCentre(point.x);
    const float originZ = CellCentre(point.z);
    // Each floor cell of the area is asked once.
    std::array<signed char, FloorSide * FloorSide> floor{};
    floor.fill(-1);
    auto isFloor = [&](int i, int j) {
        signed char& known =
            floor[static_cast<std::size_t>((j + SearchCells + 1) * FloorSide + i + SearchCells + 1)];
        if (known < 0) {
            known =
                IsFloorCell(world, originX + static_cast<float>(i), originZ + static_cast<float>(j), point.y)
                    ? 1
                    : 0;
        }
        return known == 1;
    };
    std::optional<Vec3> best;
    float bestDistance = 0.0f;
    for (int j = -SearchCells; j <= SearchCells; ++j) {
        for (int i = -SearchCells; i <= SearchCells; ++i) {
            const float x = originX + static_cast<float>(i);
            const float z = originZ + static_cast<float>(j);
            const Vec3 spot{std::clamp(point.x, x - 0.5f + CellInset, x + 0.5f - CellInset), point.y,
                            std::clamp(point.z, z - 0.5f + CellInset, z + 0.5f - CellInset)};
            const float distance = (spot - point).SqrMagnitude();
            if (best && distance >= bestDistance) {
                continue;
            }
            if (!isFloor(i, j) || !isFloor(i - 1, j) || !isFloor(i + 1, j) || !isFloor(i, j - 1) ||
                !isFloor(i, j + 1) || IsObstructed(world, spot)) {
                continue;
            }
            best = spot;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace WalkableGround
