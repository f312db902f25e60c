/*
 * Turns a region or a ray into the few colliders worth testing, using a grid over x and z that is
 * brought up to date lazily. Add and MarkMoved only queue a collider; RefreshMoved, which Gather
 * and RayRegion run first, computes its world box and links it into cells. Boxes that do not suit
 * the grid go to a separate list that grid queries also read. The index holds plain pointers, so a
 * collider must be removed before it dies, and the span Gather returns views a list that later
 * calls rewrite.
 */
#include "engine/physics/ColliderIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"

namespace engine {
namespace {

// Cell coordinates stay far inside int, whatever a coordinate is.
constexpr float FarthestCell = 1 << 24;

// Floor, not truncation, keeps cells equally wide across zero: with an edge of 2, -0.5 falls in
// cell -1 and 0.5 in cell 0.
int CellCoordinate(float value) {
    return static_cast<int>(
        std::clamp(std::floor(value / ColliderIndex::CellSize), -FarthestCell, FarthestCell));
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

ColliderIndex::CellRange ColliderIndex::CellsOf(Vec3 min, Vec3 max) {
    return {CellCoordinate(min.x), CellCoordinate(min.z), CellCoordinate(max.x), CellCoordinate(max.z)};
}

// On an empty grid, cell 0 gets a margin of 16 on both sides, giving -16 to 16, 33 wide. Cell 20
// then lies outside, so the high side moves to 20 + 33 = 53 while the low side stays.
bool ColliderIndex::Cover(const CellRange& cells) {
    const bool inside = _gridWidth > 0 && cells.x0 >= _gridX && cells.z0 >= _gridZ &&
                        cells.x1 < _gridX + _gridWidth && cells.z1 < _gridZ + _gridDepth;
    if (inside) {
        return true;
    }
    // Each side grows by at least the grid's own extent along it, so a world that spreads (an
    // island shown after another) regrows only a few times.
    const bool empty = _gridWidth == 0;
    long x0 = empty ? cells.x0 : _gridX, x1 = empty ? cells.x1 : _gridX + _gridWidth - 1;
    long z0 = empty ? cells.z0 : _gridZ, z1 = empty ? cells.z1 : _gridZ + _gridDepth - 1;
    const long marginX = std::max(16L, x1 - x0 + 1);
    const long marginZ = std::max(16L, z1 - z0 + 1);
    if (empty || cells.x0 < x0) {
        x0 = std::min<long>(x0, cells.x0) - marginX;
    }
    if (empty || cells.x1 > x1) {
        x1 = std::max<long>(x1, cells.x1) + marginX;
    }
    if (empty || cells.z0 < z0) {
        z0 = std::min<long>(z0, cells.z0) - marginZ;
    }
    if (empty || cells.z1 > z1) {
        z1 = std::max<long>(z1, cells.z1) + marginZ;
    }
    const long width = x1 - x0 + 1;
    const long depth = z1 - z0 + 1;
    // Tested before any member changes, so a refusal leaves the present grid and its links intact.
    if (width * depth > MaxGridCells) {
        return false;
    }
    const int oldX = _gridX, oldZ = _gridZ, oldWidth = _gridWidth;
    _gridX = static_cast<int>(x0);
    _gridZ = static_cast<int>(z0);
    _gridWidth = static_cast<int>(width);
    _gridDepth = static_cast<int>(depth);
    _cellHeads.assign(static_cast<std::size_t>(width * depth), -1);
    // Every link moves to its cell's place in the new grid.
    for (std::size_t i = 0; i < _links.size(); ++i) {
        Link& link = _links[i];
        // A free link's next threads the free list and must not be relinked into a cell.
        if (!link.collider) {
            continue;
        }
        // A cell number is row * width + column, so it can only be decoded with the old origin and
        // width. With origin -16 and width 33, cell 544 is column 16, row 16, which is x 0, z 0.
        const int x = oldX + link.cell % oldWidth;
        const int z = oldZ + link.cell / oldWidth;
        link.cell = CellAt(x, z);
        link.next = _cellHeads[static_cast<std::size_t>(link.cell)];
        _cellHeads[static_cast<std::size_t>(link.cell)] = static_cast<int>(i);
    }
    return true;
}

void ColliderIndex::AddLink(BoxCollider& collider, int cell) {
    int index = _freeLinks;
    if (index >= 0) {
        _freeLinks = _links[static_cast<std::size_t>(index)].next;
    } else {
        index = static_cast<int>(_links.size());
        _links.emplace_back();
    }
    // Taken only after emplace_back, which may move every link; chains use indices for the same
    // reason.
    Link& link = _links[static_cast<std::size_t>(index)];
    link.collider = &collider;
    link.cell = cell;
    link.next = _cellHeads[static_cast<std::size_t>(cell)];
    _cellHeads[static_cast<std::size_t>(cell)] = index;
}

void ColliderIndex::Add(BoxCollider& collider) {
    BoxCollider::Indexed& indexed = collider._indexed;
    // Orders start at 1, so 0 can mean "not in the index", which Remove and MarkMoved test.
    indexed.order = _nextOrder++;
    indexed.slot = _ordered.size();
    indexed.movedSlot = -1;
    indexed.filed = false;
    _ordered.push_back(&collider);
    MarkMoved(collider);
}

void ColliderIndex::Remove(BoxCollider& collider) {
    BoxCollider::Indexed& indexed = collider._indexed;
    if (indexed.order == 0 || indexed.slot >= _ordered.size() || _ordered[indexed.slot] != &collider) {
        return;
    }
    // A collider that leaves before any query has refreshed the index was never filed and has no
    // links to give back.
    if (indexed.filed) {
        Unfile(collider);
    }
    if (indexed.movedSlot >= 0) {
        // Swapped out: a world hiding thousands of moved colliders at once stays linear.
        BoxCollider* last = _moved.back();
        _moved[static_cast<std::size_t>(indexed.movedSlot)] = last;
        last->_indexed.movedSlot = indexed.movedSlot;
        _moved.pop_back();
        // Must come after the swap: when the collider is itself the back entry, the swap writes
        // its old slot back.
        indexed.movedSlot = -1;
    }
    // A hole instead of an erase keeps the slots of the other colliders valid. With four entries,
    // two removals leave holes and the third (3 * 2 > 4) sweeps them.
    _ordered[indexed.slot] = nullptr;
    indexed.order = 0;
    ++_holes;
    // Swept once most of the list is holes: tearing down a whole world stays linear.
    if (_holes * 2 > _ordered.size()) {
        CompactOrdered();
    }
}

void ColliderIndex::CompactOrdered() {
    // Erasing keeps the enable order, but entries shift down, so each slot must be rewritten for
    // Remove to find its collider.
    std::erase(_ordered, nullptr);
    for (std::size_t i = 0; i < _ordered.size(); ++i) {
        _ordered[i]->_indexed.slot = i;
    }
    _holes = 0;
}

void ColliderIndex::MarkMoved(BoxCollider& collider) {
    BoxCollider::Indexed& indexed = collider._indexed;
    // One already queued is not queued again, so several moves between queries cost one filing.
    if (indexed.order != 0 && indexed.movedSlot < 0) {
        indexed.movedSlot = static_cast<int>(_moved.size());
        _moved.push_back(&collider);
    }
}

std::span<BoxCollider* const> ColliderIndex::Ordered() {
    if (_holes > 0) {
        CompactOrdered();
    }
    return _ordered;
}

void ColliderIndex::File(BoxCollider& collider) {
    BoxCollider::Indexed& indexed = collider._indexed;
    indexed.filed = true;
    indexed.box = collider.WorldBox();
    indexed.box.AxisAlignedBounds(indexed.min, indexed.max);
    // Done before the wide test, so that rays can also reach boxes kept outside the grid.
    if (_hasBounds) {
        _allMin = Vec3::Min(_allMin, indexed.min);
        _allMax = Vec3::Max(_allMax, indexed.max);
    } else {
        _allMin = indexed.min;
        _allMax = indexed.max;
        _hasBounds = true;
    }
    const CellRange cells = CellsOf(indexed.min, indexed.max);
    // Cover comes last, so a non-finite or oversized box cannot make the grid grow. A box over 16
    // by 16 cells (256) may still be filed; one over 17 by 16 (272) is wide.
    indexed.wide =
        !Finite(indexed.min) || !Finite(indexed.max) || cells.Count() > MaxCellsPerCollider || !Cover(cells);
    if (indexed.wide) {
        _wide.push_back(&collider);
        return;
    }
    // Remembered for Unfile, which must walk the cells of the old box after the collider has
    // moved. They are world cells, not grid offsets, so they survive a regrow.
    indexed.cellX0 = cells.x0;
    indexed.cellZ0 = cells.z0;
    indexed.cellX1 = cells.x1;
    indexed.cellZ1 = cells.z1;
    for (int z = cells.z0; z <= cells.z1; ++z) {
        for (int x = cells.x0; x <= cells.x1; ++x) {
            AddLink(collider, CellAt(x, z));
        }
    }
}

void ColliderIndex::Unfile(BoxCollider& collider) {
    BoxCollider::Indexed& indexed = collider._indexed;
    indexed.filed = false;
    if (indexed.wide) {
        std::erase(_wide, &collider);
        return;
    }
    for (int z = indexed.cellZ0; z <= indexed.cellZ1; ++z) {
        for (int x = indexed.cellX0; x <= indexed.cellX1; ++x) {
            // Points at whichever index leads to the current link, the cell head or a previous
            // link's next, so the first link is unhooked like any other.
            int* at = &_cellHeads[static_cast<std::size_t>(CellAt(x, z))];
            while (*at >= 0 && _links[static_cast<std::size_t>(*at)].collider != &collider) {
                at = &_links[static_cast<std::size_t>(*at)].next;
            }
            if (*at < 0) {
                continue;
            }
            const int freed = *at;
            Link& link = _links[static_cast<std::size_t>(freed)];
            *at = link.next;
            // The chain was closed over this link just before, because its next now serves the
            // free list.
            link = {nullptr, -1, _freeLinks};
            _freeLinks = freed;
        }
    }
}

void ColliderIndex::RefreshMoved() {
    for (BoxCollider* collider : _moved) {
        // Reset so that the next move can queue the collider again.
        collider->_indexed.movedSlot = -1;
        if (collider->_indexed.filed) {
            Unfile(*collider);
        }
        // Filing overwrites the cell range that Unfile reads, so the old links have to go first.
        File(*collider);
    }
    _moved.clear();
}

std::span<BoxCollider* const> ColliderIndex::Gather(Vec3 min, Vec3 max) {
    RefreshMoved();
    if (!Finite(min) || !Finite(max)) {
        return Ordered();
    }
    CellRange cells = CellsOf(min, max);
    // Before anything is in the grid it has no cells, so even a one-cell region takes this path.
    if (cells.Count() > static_cast<long>(_cellHeads.size())) {
        // Wider than the grid: every collider is as near as the cells would make it.
        return Ordered();
    }
    // Cells outside the grid hold nothing.
    cells.x0 = std::max(cells.x0, _gridX);
    cells.z0 = std::max(cells.z0, _gridZ);
    cells.x1 = std::min(cells.x1, _gridX + _gridWidth - 1);
    cells.z1 = std::min(cells.z1, _gridZ + _gridDepth - 1);
    // A box over four cells sits in four chains; the stamp lets it into the candidates once.
    ++_queryStamp;
    _candidates.clear();
    auto take = [&](BoxCollider* collider) {
        if (collider->_indexed.stamp != _queryStamp) {
            collider->_indexed.stamp = _queryStamp;
            _candidates.push_back(collider);
        }
    };
    // A region wholly outside the grid is left with a low end above its high end, so the loop does
    // not run and only wide colliders are taken.
    for (int z = cells.z0; z <= cells.z1; ++z) {
        for (int x = cells.x0; x <= cells.x1; ++x) {
            for (int i = _cellHeads[static_cast<std::size_t>(CellAt(x, z))]; i >= 0;
                 i = _links[static_cast<std::size_t>(i)].next) {
                take(_links[static_cast<std::size_t>(i)].collider);
            }
        }
    }
    for (BoxCollider* collider : _wide) {
        take(collider);
    }
    // Chains run from the newest link back and cells are read one after another, so enable order
    // has to be restored here.
    std::sort(_candidates.begin(), _candidates.end(), [](const BoxCollider* a, const BoxCollider* b) {
        return a->_indexed.order < b->_indexed.order;
    });
    return _candidates;
}

bool ColliderIndex::RayRegion(Vec3 origin, Vec3 unitDirection, float maxDistance, Vec3& min, Vec3& max) {
    // The bounds must take in where the moved ones are now.
    RefreshMoved();
    if (!_hasBounds) {
        return false;
    }
    // A hit is tested in each box's own frame, which may round a little differently from its
    // bounds: the region and the bounds are both taken a little wider.
    constexpr float Slack = 1e-2f;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {unitDirection.x, unitDirection.y, unitDirection.z};
    const float lo[3] = {_allMin.x - Slack, _allMin.y - Slack, _allMin.z - Slack};
    const float hi[3] = {_allMax.x + Slack, _allMax.y + Slack, _allMax.z + Slack};
    // Starting from 0 and maxDistance keeps the region from reaching behind the origin or past the
    // ray's end. Each axis then narrows the interval: along +x from 0, bounds of 4 to 10 leave
    // 3.99 to 10.01.
    float enter = 0.0f;
    float exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of planes never crosses them: it misses if it starts outside
        // them, otherwise the axis sets no limit.
        if (d[axis] == 0.0f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                return false;
            }
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    // Written as a negation so that a NaN maxDistance also counts as a miss.
    if (!(enter <= exit)) {
        return false;
    }
    const Vec3 from = origin + unitDirection * enter;
    const Vec3 to = origin + unitDirection * exit;
    const Vec3 slack{Slack, Slack, Slack};
    min = Vec3::Min(from, to) - slack;
    max = Vec3::Max(from, to) + slack;
    return true;
}

} // namespace engine
