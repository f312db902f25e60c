/*
 * Hands each building of kind Island to PayUpAndOpen in list order; compiled only with
 * TIMBER_CHEATS. Without an island list it does nothing.
 */
#ifdef TIMBER_CHEATS

#include "ui/CheatsOpenIslandsCommand.h"

#include "loop/GameContext.h"
#include "ui/CheatsOpening.h"
#include "world/BuildingKind.h"
#include "world/GameBuildingsModel.h"

void CheatsOpenIslandsCommand::Execute() {
    const std::vector<BuildingModel*>* islands = Context().BuildingsModel->GetBuildings(BuildingKind::Island);
    if (!islands) {
        return;
    }
    for (std::size_t i = 0; i < islands->size(); ++i) {
        PayUpAndOpen(Context(), *(*islands)[i]);
    }
}

#endif
