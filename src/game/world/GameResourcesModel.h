#pragma once

#include <vector>

#include "world/KindGroupModelBase.h"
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
};
