#pragma once

#include <vector>

#include "world/KindGroupModelBase.h"
#include "world/ModelIndexes.h"
#include "world/ResourceModel.h"

// The world's trees and chests by (kind, id).
class GameResourcesModel : public KindGroupModelBase<ResourceModel> {
public:
    const std::vector<ResourceModel*>& GetResources() const { return GetModels(); }
    // None when no resource of that kind was ever registered.
    const std::vector<ResourceModel*>* GetResourcesByKind(ResourceKind kind) const {
        return GetModels(static_cast<int>(kind));
    }
    bool IsResourceAvailable(ResourceKind kind, int id) const {
        return IsModelAvailable(static_cast<int>(kind), id);
    }
    ResourceModel* GetResource(ResourceKind kind, int id) const {
        return GetModel(static_cast<int>(kind), id);
    }
    ResourceModel& RegisterResource(ResourceKind kind, int id, Vec3 position, Vec3 forward, int amount,
                                    int totalAmount);
    void UnregisterResource(ResourceKind kind, int id) { UnregisterModel(static_cast<int>(kind), id); }

    // One hit of `power` units: listeners hear the raw difference first, then 0 when it went below.
    void DigResource(ResourceModel& resource, int power, float tick);

    // Into `found`, ascending: the positions in GetResources() of the resources within `radius`
    // of `center` on the ground, perhaps with a few further off.
    void FindNear(Vec3 center, float radius, NearModels& found) {
        Refresh();
        _grid.Near(GetResources(), center, radius, found);
    }
    // Calls visit(index) for each flagged resource, by its position in GetResources(), ascending.
    template <typename Visit> void TakeDirty(Visit&& visit) {
        Refresh();
        _dirty.Take(GetResources(), visit);
    }
    // Calls visit(index) for each position whose flag was set since `cursor` (which it moves on);
    // false, having visited nothing, when the reader must look at every model again: the list
    // changed, or the reader fell too far behind.
    template <typename Visit> bool FollowChanges(std::uint64_t& cursor, Visit&& visit) {
        Refresh();
        return _dirty.Log().Follow(cursor, visit);
    }
    // Calls visit(index) in ascending order for the trees below their full amount (the only ones
    // a renewal can touch), and afterwards lets go of those that are full again.
    template <typename Visit> void VisitRenewing(Visit&& visit);

private:
    void Refresh();
    static bool IsRenewing(const ResourceModel& resource) {
        return resource.Kind == ResourceKind::Tree && resource.Amount.Value() < resource.TotalAmount.Value();
    }

    bool _built = false;
    unsigned _version = 0;
    GroundGrid<ResourceModel> _grid;
    DirtyModels<ResourceModel> _dirty;
    std::vector<int> _renewing;
    // Dug since the last visit; joins _renewing in order at the next.
    std::vector<int> _dug;
};

template <typename Visit> void GameResourcesModel::VisitRenewing(Visit&& visit) {
    Refresh();
    const std::vector<ResourceModel*>& resources = GetResources();
    if (!_dug.empty()) {
        for (const int index : _dug) {
            auto at = std::lower_bound(_renewing.begin(), _renewing.end(), index);
            if (at == _renewing.end() || *at != index) {
                _renewing.insert(at, index);
            }
        }
        _dug.clear();
    }
    bool anyFull = false;
    for (const int index : _renewing) {
        visit(index);
        anyFull = anyFull || !IsRenewing(*resources[static_cast<std::size_t>(index)]);
    }
    if (anyFull) {
        std::erase_if(_renewing,
                      [&](int index) { return !IsRenewing(*resources[static_cast<std::size_t>(index)]); });
    }
}
