/*
 * Resolves the plain kind and id numbers of tutorial targets against the game's models. The caller
 * picks the function by target type, since the same number means different things for a building,
 * a resource and a drop.
 */
#include "tutorial/TutorialTargets.h"

#include "core/EnumNames.h"
#include "loop/GameContext.h"
#include "models/GameDropModel.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"

const BuildingModel* FindBuilding(const GameContext& context, int kind, int id) {
    return context.BuildingsModel->GetBuilding(static_cast<BuildingKind>(kind), id);
}

const ResourceModel* FindResource(const GameContext& context, int kind, int id) {
    return context.ResourcesModel->GetResource(static_cast<ResourceKind>(kind), id);
}

// Takes no id, so among several lying drops of one kind the earliest in the list wins; null when
// none lies there.
const DropModel* FindPlacedDrop(const GameContext& context, int kind) {
    for (const auto& drop : context.DropModel->PlacedDrop) {
        if (static_cast<int>(drop->Kind) == kind) {
            return drop.get();
        }
    }
    return nullptr;
}

std::string BuildingKindName(int kind) {
    return EnumToString(static_cast<BuildingKind>(kind));
}
std::string ResourceKindName(int kind) {
    return EnumToString(static_cast<ResourceKind>(kind));
}
std::string DropKindName(int kind) {
    return EnumToString(static_cast<DropKind>(kind));
}
