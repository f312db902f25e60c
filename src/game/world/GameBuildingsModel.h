/*
 * Gives the generic model group a typed face for buildings. The methods cast the kind to int and
 * pass on to the base, which owns the models, keeps them in registration order and writes them to
 * the save.
 */
#pragma once

#include <memory>
#include <vector>

#include "world/BuildingModel.h"
#include "world/KindGroupModelBase.h"

// Every building of the world by (kind, id).
class GameBuildingsModel : public KindGroupModelBase<BuildingModel> {
public:
    BuildingModel& RegisterBuilding(BuildingKind kind, int id, Vec3 position, Vec3 forward,
                                    int levelRequirement, bool isAllowedToOpenForAds,
                                    std::vector<std::unique_ptr<ResourceModel>> costs);
    const std::vector<BuildingModel*>& GetBuildings() const { return GetModels(); }
    // None when no building of that kind was ever registered.
    const std::vector<BuildingModel*>* GetBuildings(BuildingKind kind) const {
        return GetModels(static_cast<int>(kind));
    }
    // Null when the pair is not registered; the group keeps ownership of the model.
    BuildingModel* GetBuilding(BuildingKind kind, int id) const {
        return GetModel(static_cast<int>(kind), id);
    }
    bool IsBuildingExists(BuildingKind kind, int id) const {
        return IsModelAvailable(static_cast<int>(kind), id);
    }
};
