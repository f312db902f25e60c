#pragma once

#include "loop/GameCommandBase.h"
#include "world/BuildingKind.h"

class BuildingModel;

// Opens the building of `Kind` and `Id` and reveals the buildings and resources it unlocks. An
// opening the player paid for (`IsAddExperience`) also awards experience, is reported and may be
// followed by an interstitial.
class OpenBuildingCommand : public GameCommandBase {
public:
    explicit OpenBuildingCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;

    BuildingKind Kind = BuildingKind::Island;
    int Id = 0;
    bool IsAddExperience = false;

private:
    void RevealChildren(const BuildingModel& building);
    void RewardPlayer();
};
