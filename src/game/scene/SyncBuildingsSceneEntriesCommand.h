#pragma once

#include "loop/GameCommandBase.h"

class BuildingSceneEntry;

// Mirrors every changed building into its scene entry; a building without one is reported every
// frame and stays dirty. A building the world does not show yet is hidden (not drawn, no floor to
// walk on) until a rule reveals it.
class SyncBuildingsSceneEntriesCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;

private:
    static void ShowIfRevealed(BuildingSceneEntry& entry, bool visible);
};
