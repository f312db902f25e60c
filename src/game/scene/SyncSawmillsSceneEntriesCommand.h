#pragma once

#include "scene/SyncBuildingSceneEntryCommandBase.h"

// Refreshes a sawmill's stock counter whenever its building is dirty.
class SyncSawmillsSceneEntriesCommand : public SyncBuildingSceneEntryCommandBase {
public:
    using SyncBuildingSceneEntryCommandBase::SyncBuildingSceneEntryCommandBase;
    // A sawmill's stock changes often and far away too: its sound stays in the background.
    static constexpr float SawmillVolume = 0.5f;

    void Execute() override;
};
