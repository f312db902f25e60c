#pragma once

#include "gameplay/GameDropModel.h"
#include "gameplay/GamePlayerModel.h"
#include "gameplay/GameSawmillsModel.h"
#include "gameplay/GameUpgradesModel.h"
#include "offers/GameOffersModel.h"
#include "persistence/GameProgressContainer.h"
#include "tutorial/GameTutorialModel.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"

// A set of the stored models that belongs to no game: a file is tried on it before the game's own
// models take it, and the save inspector reads into it.
struct GameProgressModels {
    GameBuildingsModel Buildings;
    GameResourcesModel Resources;
    GameDropModel Drop;
    GamePlayerModel Player;
    GameOffersModel Offers;
    GameSawmillsModel Sawmills;
    GameUpgradesModel Upgrades;
    GameTutorialModel Tutorial;

    GameProgressContainer Container() {
        GameProgressContainer container;
        container.BuildingsModel = &Buildings;
        container.DigModel = &Resources;
        container.DropModel = &Drop;
        container.ProgressModel = &Player;
        container.OffersModel = &Offers;
        container.SawmillsModel = &Sawmills;
        container.UpgradesModel = &Upgrades;
        container.TutorialModel = &Tutorial;
        return container;
    }
};
