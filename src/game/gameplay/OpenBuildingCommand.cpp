/*
 * Opens one building, makes its child buildings and resources visible, and saves. Kind, Id and
 * IsAddExperience are set by the caller before Execute. The reward depends on IsAddExperience
 * alone, while the BuildingOpened event is raised only when the building was closed before, so
 * opening an open building again still reveals its children and saves.
 */
#include "gameplay/OpenBuildingCommand.h"

#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "services/CrossContext.h"
#include "services/CrossContextModel.h"
#include "services/SendOpenBuildingAnalyticsCommand.h"
#include "services/ShowInterstitialCommand.h"
#include "world/BuildingModel.h"
#include "world/BuildingPair.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"
#include "world/ResourcePair.h"

namespace {

// Experience for a building the player paid for.
constexpr int OpeningExperience = 4;

} // namespace

void OpenBuildingCommand::Execute() {
    BuildingModel* building = Context().BuildingsModel->GetBuilding(Kind, Id);
    // The tutorial and the cheats name buildings from authored data; an unknown one opens nothing.
    if (building == nullptr) {
        return;
    }
    // Read before the flag is overwritten; afterwards a first opening could not be told from a
    // repeated one.
    const bool wasOpen = building->IsOpen;
    building->IsOpen = true;
    building->IsDirty = true;
    RevealChildren(*building);
    if (IsAddExperience) {
        RewardPlayer();
    }
    if (!wasOpen) {
        Context().Events.BuildingOpened.Raise(*building, IsAddExperience);
    }
    // Requested last, after the opening, the revealed children and the experience are all in the
    // models.
    Context().RequestSave();
}

// Children only become visible, they are not opened, and their own children stay as they are.
// Pairs that name nothing in the world are skipped.
void OpenBuildingCommand::RevealChildren(const BuildingModel& building) {
    for (const BuildingPair& pair : building.ChildBuildings) {
        if (BuildingModel* child = Context().BuildingsModel->GetBuilding(pair.Kind, pair.Id)) {
            child->IsVisible = true;
            child->IsDirty = true;
        }
    }
    for (const ResourcePair& pair : building.ChildResources) {
        if (ResourceModel* child = Context().ResourcesModel->GetResource(pair.Kind, pair.Id)) {
            child->IsVisible = true;
            child->IsDirty = true;
        }
    }
}

// The report goes out before the interstitial check, so it is sent whether or not one may be shown
// at this tick.
void OpenBuildingCommand::RewardPlayer() {
    Context().PlayerModel->AddExperience(OpeningExperience);
    CrossContext& shared = Context().SharedContext();
    shared.SendOpenBuildingAnalyticsCommand->Kind = Kind;
    shared.SendOpenBuildingAnalyticsCommand->Id = Id;
    shared.SendOpenBuildingAnalyticsCommand->Execute();
    if (shared.CrossContextModel->CanShowInterstitial(Context().Tick())) {
        shared.ShowInterstitialCommand->Execute();
    }
}
