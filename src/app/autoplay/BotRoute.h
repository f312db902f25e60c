#pragma once

#include <cmath>
#include <vector>

#include "core/Vec.h"

// Walking across the chain of islands. The avatar cannot step off the floor, so a walk to another
// island goes along the islands' axis and over the bridges between, end to end.
namespace autoplay {

// A bridge as the route sees it: its middle and the direction it spans.
struct BridgeSpan {
    Vec3 position;
    Vec3 forward;
};

// How far from its middle a bridge's ends lie, where the walk gets onto and off it.
inline constexpr float BridgeEndDistance = 2.5f;

// Plans walks, into buffers that the next walk fills again: the bot plans a walk for every new
// target, and after the first few plans none of them allocates.
class RoutePlanner {
public:
    // The points to walk through, in order, from `from` to `to` (the last point), into `route`
    // (whatever it held is replaced). Crossing a bridge walks first onto the axis it spans, then to
    // its near end and its far end, and at the target's side back off the axis to the target.
    // Without bridges in between the walk is straight, unless `viaAxis` asks for the detour along
    // the axis (to get around something in the way). `route` keeps room for one point more than
    // the longest walk over `bridges`, so that a point put before it does not allocate either.
    void Plan(Vec3 from, Vec3 to, const std::vector<BridgeSpan>& bridges, std::vector<Vec3>& route,
              bool viaAxis = false);

private:
    struct Crossing {
        const BridgeSpan* bridge;
        // Signed distances of the start and the target along the bridge's direction.
        float fromAlong;
        float toAlong;
    };
    std::vector<Crossing> _crossings;
};

// Whether a player walking the floor can come within `radius` of `point` (drop lying near the
// shore is picked up from the land). The floor is made of unit cells centred on half units;
// `hasFloor(cellCentre)` tells whether a cell is floor. The avatar refuses every step towards a
// cell without floor, so it never gets far into a cell at the floor's edge: it walks the cells
// whose four neighbours are floor too.
template <typename HasFloor> bool IsReachableFromFloor(Vec3 point, float radius, HasFloor hasFloor) {
    const auto walkable = [&](Vec3 cell) {
        return hasFloor(cell) && hasFloor(cell + Vec3{1.0f, 0.0f, 0.0f}) &&
               hasFloor(cell - Vec3{1.0f, 0.0f, 0.0f}) && hasFloor(cell + Vec3{0.0f, 0.0f, 1.0f}) &&
               hasFloor(cell - Vec3{0.0f, 0.0f, 1.0f});
    };
    const float cx = std::ceil(point.x) - 0.5f;
    const float cz = std::ceil(point.z) - 0.5f;
    const int span = static_cast<int>(std::ceil(radius)) + 1;
    for (int dx = -span; dx <= span; ++dx) {
        for (int dz = -span; dz <= span; ++dz) {
            const Vec3 cell{cx + static_cast<float>(dx), point.y, cz + static_cast<float>(dz)};
            // The nearest point of the cell's square to `point`.
            const float nx = std::fmax(std::fabs(point.x - cell.x) - 0.5f, 0.0f);
            const float nz = std::fmax(std::fabs(point.z - cell.z) - 0.5f, 0.0f);
            if (nx * nx + nz * nz <= radius * radius && walkable(cell)) {
                return true;
            }
        }
    }
    return false;
}

// How far a sidestep goes.
inline constexpr float SidestepDistance = 1.5f;

// A point beside the player, square to the way it was trying to go (`side` +1 left, -1 right), for
// getting round something that blocks the way.
Vec3 SidestepPoint(Vec3 position, Vec3 blockedTowards, int side);

} // namespace autoplay
