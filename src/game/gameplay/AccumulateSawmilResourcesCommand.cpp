#include "gameplay/AccumulateSawmilResourcesCommand.h"

#include "loop/GameContext.h"
#include "models/GameSawmillsModel.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"

void AccumulateSawmilResourcesCommand::Execute() {
    const std::vector<BuildingModel*>* sawmills =
        Context().BuildingsModel->GetBuildings(BuildingKind::Sawmill);
    if (sawmills == nullptr) {
        return;
    }
    const float tick = Context().Tick();
    for (BuildingModel* sawmill : *sawmills) {
        if (!sawmill->IsOpen || !sawmill->IsVisible) {
            continue;
        }
        // Each sawmill on its own period: one that gives nothing (waiting or full) is passed over.
        if (Context().SawmillsModel->AccumulateResource(tick, sawmill->Id) > 0) {
            sawmill->IsDirty = true;
        }
    }
}
