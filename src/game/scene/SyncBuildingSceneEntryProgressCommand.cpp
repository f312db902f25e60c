#include "scene/SyncBuildingSceneEntryProgressCommand.h"

#include "audio/GameSoundIds.h"
#include "audio/GameSounds.h"
#include "audio/HapticFeedbackCommand.h"
#include "loop/GameContext.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "scene/BuildingSceneEntry.h"
#include "world/BuildingModel.h"

void SyncBuildingSceneEntryProgressCommand::Execute() {
    if (Building->IsOpen) {
        // Open from the start (a loaded game) it simply stands there; opened now, it pops up.
        const bool opensNow = !Entry->IsReadyState();
        if (Entry->IsLookSet() && opensNow) {
            Entry->AnimateOpening();
        } else {
            Entry->SetReadyState();
        }
        if (opensNow) {
            Context().Sounds->PlayAt(GameSoundIds::BuildingOpened, Entry->Position());
        }
        return;
    }
    Entry->SetInProgressState();
    GameContext& context = Context();
    Entry->UpdateProgressIndicator(
        Building->LevelRequirement, context.PlayerModel->Level.Value() >= Building->LevelRequirement,
        Building->IsAllowedToOpenForAds, context.OffersModel->IsAdsShown, Building->Costs);
    // While it is paid for the building is dirty frame after frame; one tick per timeout is enough.
    if (context.Tick() > _lastHapticFeedbackTime + HapticFeedbackTimeout) {
        context.HapticFeedbackCommand->Execute();
        context.Sounds->PlayAt(GameSoundIds::InstallmentPaid, Entry->Position());
        _lastHapticFeedbackTime = context.Tick();
    }
}
