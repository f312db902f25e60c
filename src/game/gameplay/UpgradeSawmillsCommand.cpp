/*
 * Writes the upgraded rate and capacity into the sawmills model and into existing stocks. A value
 * of 0 or less means not set and leaves the model's own value alone.
 */
#include "gameplay/UpgradeSawmillsCommand.h"

#include "loop/GameContext.h"
#include "models/GameSawmillsModel.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"

void UpgradeSawmillsCommand::Execute() {
    GameSawmillsModel& sawmills = *Context().SawmillsModel;
    if (Rate > 0) {
        sawmills.AccumulateRate = Rate;
    }
    if (Capacity <= 0) {
        return;
    }
    sawmills.AccumulateMax = Capacity;
    const std::vector<BuildingModel*>* buildings =
        Context().BuildingsModel->GetBuildings(BuildingKind::Sawmill);
    if (buildings == nullptr) {
        return;
    }
    // Sawmills without stock yet take the new capacity at their first accumulation.
    for (BuildingModel* sawmill : *buildings) {
        if (ResourceModel* stock = sawmills.GetSawmillResource(sawmill->Id)) {
            // Only the limit changes; the wood already in stock stays, and the sawmill is marked
            // as changed.
            stock->TotalAmount = Capacity;
            sawmill->IsDirty = true;
        }
    }
}
