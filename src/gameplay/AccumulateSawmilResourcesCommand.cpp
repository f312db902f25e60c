#include "gameplay/AccumulateSawmilResourcesCommand.h"

#include "loop/GameContext.h"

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
        // The first sawmill in line takes the period's accumulation; once none is given (cooldown
        // running or that sawmill full) the others wait too.
        if (Context().SawmillsModel->AccumulateResource(tick, sawmill->Id) <= 0) {
            break;
        }
        sawmill->IsDirty = true;
    }
}
