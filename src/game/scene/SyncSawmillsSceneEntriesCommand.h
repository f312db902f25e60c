#pragma once

#include "scene/SyncBuildingSceneEntryCommandBase.h"

// Refreshes a sawmill's stock counter whenever its building is dirty.
class SyncSawmillsSceneEntriesCommand : public SyncBuildingSceneEntryCommandBase {
public:
    using SyncBuildingSceneEntryCommandBase::SyncBuildingSceneEntryCommandBase;
    void Execute() override;
};
