/*
 * Adds resources to the group, which throws on a pair already registered, and takes hits off their
 * amount.
 */
#include "world/GameResourcesModel.h"

#include <memory>

ResourceModel& GameResourcesModel::RegisterResource(ResourceKind kind, int id, Vec3 position, Vec3 forward,
                                                    int amount, int totalAmount) {
    return RegisterModel(static_cast<int>(kind), id,
                         std::make_unique<ResourceModel>(kind, id, position, forward, amount, totalAmount));
}

void GameResourcesModel::DigResource(ResourceModel& resource, int power, float tick) {
    resource.Amount = resource.Amount.Value() - power;
    resource.LastModifyTime = tick;
    // With 3 left and a power of 5, the amount is set to -2 and then to 0.
    if (resource.Amount.Value() < 0) {
        resource.Amount = 0;
    }
    resource.IsDirty = true;
}
