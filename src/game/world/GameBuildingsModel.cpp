/*
 * Builds a building from its placement, level requirement and costs and hands it to the base
 * group, which owns it from then on and throws GameError when the pair is already registered.
 */
#include "world/GameBuildingsModel.h"

BuildingModel& GameBuildingsModel::RegisterBuilding(BuildingKind kind, int id, Vec3 position, Vec3 forward,
                                                    int levelRequirement, bool isAllowedToOpenForAds,
                                                    std::vector<std::unique_ptr<ResourceModel>> costs) {
    return RegisterModel(static_cast<int>(kind), id,
                         std::make_unique<BuildingModel>(kind, id, position, forward, levelRequirement,
                                                         isAllowedToOpenForAds, std::move(costs)));
}
