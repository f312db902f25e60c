/*
 * Stores a building's data, takes ownership of its costs, and answers whether they are all paid
 * and whether a given building or resource is among its children.
 */
#include "world/BuildingModel.h"

#include <algorithm>

BuildingModel::BuildingModel(BuildingKind kind, int id, Vec3 position, Vec3 forward, int levelRequirement,
                             bool isAllowedToOpenForAds, std::vector<std::unique_ptr<ResourceModel>> costs)
    : Kind(kind), Id(id), Position(position), Forward(forward), LevelRequirement(levelRequirement),
      IsAllowedToOpenForAds(isAllowedToOpenForAds), Costs(std::move(costs)) {}

bool BuildingModel::IsAllPaid() const {
    // With no costs this is true, so such a building counts as paid. A cost of 10 is met at 10 or
    // more, not at 9.
    return std::all_of(Costs.begin(), Costs.end(), [](const std::unique_ptr<ResourceModel>& cost) {
        return cost->Amount.Value() >= cost->TotalAmount.Value();
    });
}

bool BuildingModel::IsChildBuildingExists(BuildingKind pairedKind, int pairedId) const {
    return std::any_of(ChildBuildings.begin(), ChildBuildings.end(), [&](const BuildingPair& pair) {
        // Kind and id must both match.
        return pair.Kind == pairedKind && pair.Id == pairedId;
    });
}

bool BuildingModel::IsChildResourceExists(ResourceKind pairedKind, int pairedId) const {
    return std::any_of(ChildResources.begin(), ChildResources.end(), [&](const ResourcePair& pair) {
        return pair.Kind == pairedKind && pair.Id == pairedId;
    });
}
