#pragma once

#include "models/GameDropModel.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "models/GameSawmillsModel.h"
#include "models/GameTutorialModel.h"
#include "models/GameUpgradesModel.h"
#include "persistence/GameProgressContainer.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"

// A set of the stored models that belongs to no game: a file is tried on it before the game's own
// models take it, and the save inspector reads into it.
struct GameProgressModels {
#define TIMBER_SPARE_MODEL(Type, Field, ContextField, Spare, error) Type Spare;
    TIMBER_STORED_MODELS(TIMBER_SPARE_MODEL)
#undef TIMBER_SPARE_MODEL

    GameProgressContainer Container() {
        GameProgressContainer container;
#define TIMBER_REFER_TO_SPARE(Type, Field, ContextField, Spare, error) container.Field = &Spare;
        TIMBER_STORED_MODELS(TIMBER_REFER_TO_SPARE)
#undef TIMBER_REFER_TO_SPARE
        return container;
    }
};
