#pragma once

#include "loop/GameCommandBase.h"

class BuildingModel;
class BuildingSceneEntry;

// Mirrors one building into its scene entry; the caller sets both just before each run.
class SyncBuildingSceneEntryCommandBase : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;

    BuildingModel* Building = nullptr;
    BuildingSceneEntry* Entry = nullptr;
};
