#pragma once

#include "loop/GameCommandBase.h"

// Mirrors every changed building into its scene entry; a building without one is reported every
// frame and stays dirty.
class SyncBuildingsSceneEntriesCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;
};
