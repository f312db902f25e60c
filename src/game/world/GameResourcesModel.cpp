/*
 * Registers world resources by kind and id, takes hits off them, and rebuilds the position-based
 * indexes once the model list has changed. A dug tree below its full amount is queued in _dug,
 * which VisitRenewing merges into _renewing. Positions hold for one ModelsVersion, so queries call
 * Refresh first.
 */
#include "world/GameResourcesModel.h"

#include <memory>

ResourceModel& GameResourcesModel::RegisterResource(ResourceKind kind, int id, Vec3 position, Vec3 forward,
                                                    int amount, int totalAmount) {
    return RegisterModel(static_cast<int>(kind), id,
                         std::make_unique<ResourceModel>(kind, id, position, forward, amount, totalAmount));
}

void GameResourcesModel::DigResource(ResourceModel& resource, int power, float tick) {
    // With 3 left and a power of 5 this assigns -2, and the clamp below then assigns 0.
    resource.Amount = resource.Amount.Value() - power;
    resource.LastModifyTime = tick;
    if (resource.Amount.Value() < 0) {
        resource.Amount = 0;
    }
    resource.IsDirty = true;
    // A resource of this world, if the indexes know it: otherwise they are rebuilt, and find it.
    if (_built && _version == ModelsVersion() && IsRenewing(resource)) {
        const std::vector<ResourceModel*>& resources = GetResources();
        const auto index = static_cast<std::size_t>(resource.WorldIndex);
        // An unset WorldIndex of -1 casts to a huge value and fails the bounds test; the pointer
        // comparison rejects resources outside this list.
        if (index < resources.size() && resources[index] == &resource) {
            _dug.push_back(resource.WorldIndex);
        }
    }
}

void GameResourcesModel::Refresh() {
    if (_built && _version == ModelsVersion()) {
        return;
    }
    _built = true;
    _version = ModelsVersion();
    const std::vector<ResourceModel*>& resources = GetResources();
    _grid.Refresh(resources, _version);
    _dirty.Refresh(resources, _version);
    _renewing.clear();
    _dug.clear();
    // Walking upwards leaves _renewing sorted, as the binary search in VisitRenewing requires.
    for (std::size_t i = 0; i < resources.size(); ++i) {
        resources[i]->WorldIndex = static_cast<int>(i);
        if (IsRenewing(*resources[i])) {
            _renewing.push_back(static_cast<int>(i));
        }
    }
}
