#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class BoxCollider;

// The enabled colliders of one world (the world keeps it among its services), with their world
// boxes kept from one move to the next and filed in a uniform grid over x and z, so a query looks
// only at the few colliders near it. Queries see the candidates in the order the colliders were
// enabled, as a walk over all of them would, so every result (the closest hit of equals, the first
// overlaps that fit) is the same.
//
// The grid is one array over the cells filed so far (it grows, by doubling, only when a box lands
// outside it) whose cells are chains of pooled links: colliders that come and go, as the looks of a
// building do when it opens, reuse the links of those that went, so filing allocates nothing once
// the world has been that full before.
class ColliderIndex {
public:
    // Edge of a grid cell in world units: a few floor tiles, about what an avatar's move covers.
    static constexpr float CellSize = 2.0f;
    // A collider wider than this many cells is not filed in cells but looked at by every query.
    static constexpr long MaxCellsPerCollider = 256;
    // The grid never holds more cells than this (16 MB of cell heads, 2 km by 2 km or a chain of
    // islands 30 km long); a box beyond is looked at by every query instead.
    static constexpr long MaxGridCells = 1L << 22;

    // The collider is filed before the next query: a scene that hides much of what it has just
    // built (islands not yet shown) never files it.
    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    // The collider's world box is out of date: it is made again before the next query.
    void MarkMoved(BoxCollider& collider);

    // The enabled colliders in the order they were enabled.
    std::span<BoxCollider* const> Ordered();

    // Calls visit(collider) for every collider whose box may meet the axis-aligned region, in the
    // order they were enabled, until visit returns false. Non-finite bounds visit every collider.
    template <typename Visit> void ForEachNear(Vec3 min, Vec3 max, Visit&& visit) {
        for (BoxCollider* collider : Gather(min, max)) {
            if (!visit(*collider)) {
                return;
            }
        }
    }

    // The region a ray can meet colliders in: from its origin to `maxDistance` along it, cut to
    // the bounds of every collider enabled so far. False when it misses them all.
    bool RayRegion(Vec3 origin, Vec3 unitDirection, float maxDistance, Vec3& min, Vec3& max);

private:
    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        long Count() const { return static_cast<long>(x1 - x0 + 1) * static_cast<long>(z1 - z0 + 1); }
    };

    // One collider in one cell: a link of that cell's chain.
    struct Link {
        BoxCollider* collider = nullptr;
        int cell = -1;
        int next = -1;
    };

    static CellRange CellsOf(Vec3 min, Vec3 max);
    // Makes the grid take in the cells; false when it would grow past MaxGridCells.
    bool Cover(const CellRange& cells);
    int CellAt(int x, int z) const { return (z - _gridZ) * _gridWidth + (x - _gridX); }
    void AddLink(BoxCollider& collider, int cell);
    void File(BoxCollider& collider);
    void Unfile(BoxCollider& collider);
    void RefreshMoved();
    void CompactOrdered();
    std::span<BoxCollider* const> Gather(Vec3 min, Vec3 max);

    // Every enabled collider in the order it was enabled; nullptr where one left since the last
    // compaction.
    std::vector<BoxCollider*> _ordered;
    std::size_t _holes = 0;
    std::uint64_t _nextOrder = 1;
    // The grid: its lowest cell, its size, and each cell's first link (-1 for none).
    int _gridX = 0, _gridZ = 0, _gridWidth = 0, _gridDepth = 0;
    std::vector<int> _cellHeads;
    std::vector<Link> _links;
    int _freeLinks = -1;
    std::vector<BoxCollider*> _wide;
    // Colliders to file (again) before the next query: new ones and moved ones.
    std::vector<BoxCollider*> _moved;
    // Bounds of every box filed so far (they only grow): a ray outside them meets nothing.
    Vec3 _allMin{0, 0, 0};
    Vec3 _allMax{0, 0, 0};
    bool _hasBounds = false;
    std::vector<BoxCollider*> _candidates;
    unsigned _queryStamp = 0;
};

} // namespace engine
