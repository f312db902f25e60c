/*
 * Walks the islands and hands the buildings paired with each open one to PayUpAndOpen; compiled
 * only with TIMBER_CHEATS. Without an island list it does nothing.
 */
#ifdef TIMBER_CHEATS

#include "ui/CheatsOpenBuildingsCommand.h"

#include "loop/GameContext.h"
#include "ui/CheatsOpening.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/BuildingPair.h"
#include "world/GameBuildingsModel.h"

void CheatsOpenBuildingsCommand::Execute() {
    GameBuildingsModel& buildings = *Context().BuildingsModel;
    const std::vector<BuildingModel*>* islands = buildings.GetBuildings(BuildingKind::Island);
    if (!islands) {
        return;
    }
    for (std::size_t i = 0; i < islands->size(); ++i) {
        const BuildingModel& island = *(*islands)[i];
        // Buildings of a closed island are left alone, so running CheatsOpenIslandsCommand first
        // widens what this command reaches. The state of the paired building itself is not tested.
        if (!island.IsOpen) {
            continue;
        }
        for (std::size_t p = 0; p < island.ChildBuildings.size(); ++p) {
            const BuildingPair& pair = island.ChildBuildings[p];
            // A pairing with a building the world lacks is passed over.
            if (BuildingModel* building = buildings.GetBuilding(pair.Kind, pair.Id)) {
                PayUpAndOpen(Context(), *building);
            }
        }
    }
}

#endif
