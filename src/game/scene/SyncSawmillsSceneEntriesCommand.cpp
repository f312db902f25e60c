/*
 * Writes a sawmill's stock and capacity into its scene entry, with a haptic tick and a quiet
 * sound; other buildings and sawmills without stock are passed over.
 */
#include "scene/SyncSawmillsSceneEntriesCommand.h"

#include <typeinfo>

#include "audio/GameSoundIds.h"
#include "audio/GameSounds.h"
#include "audio/HapticFeedbackCommand.h"
#include "loop/GameContext.h"
#include "models/GameSawmillsModel.h"
#include "scene/SawmillSceneEntry.h"
#include "world/BuildingModel.h"
#include "world/ResourceModel.h"

void SyncSawmillsSceneEntriesCommand::Execute() {
    // Compares the exact type, which makes the static_cast below valid; a class derived from
    // SawmillSceneEntry would be skipped too.
    if (typeid(*Entry) != typeid(SawmillSceneEntry)) {
        return;
    }
    ResourceModel* stock = Context().SawmillsModel->GetSawmillResource(Building->Id);
    if (!stock) {
        return;
    }
    static_cast<SawmillSceneEntry*>(Entry)->UpdateAmount(stock->Amount.Value(), stock->TotalAmount.Value());
    Context().HapticFeedbackCommand->Execute();
    Context().Sounds->PlayAt(GameSoundIds::WoodPickup, Entry->Position(), SawmillVolume);
}
