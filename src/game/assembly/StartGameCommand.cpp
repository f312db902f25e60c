#include "loop/StartGameCommand.h"

#include "avatar/SpawnPlayerCommand.h"
#include "loop/GameContext.h"
#include "models/GameDropModel.h"
#include "models/GameOffersModel.h"
#include "models/OfferKind.h"
#include "persistence/GameProgressContainer.h"
#include "persistence/GameProgressSerializationService.h"
#include "persistence/LoadGameConfigCommand.h"
#include "persistence/SaveGameProgressCommand.h"

void StartGameCommand::Execute() {
    GameContext& context = Context();
    GameProgressContainer container = MakeProgressContainer(context);
    const bool restored =
        context.GameProgressSerializationService->Deserialize(container) == ProgressLoadResult::Loaded;
    if (restored) {
        // An offer saved on screen or during its advertisement is shown again.
        context.OffersModel->ResumeInterruptedOffers();
    }
    // The configuration adds only what the restored models lack; a restored game keeps the upgrade
    // table it was saved with.
    context.LoadGameConfigCommand->IsNewGame = !restored;
    context.LoadGameConfigCommand->Execute();
    context.SpawnPlayerCommand->Execute();
    if (!context.DropModel->PlacedDrop.empty()) {
        context.OffersModel->OfferCollectedResourcesOnce();
    }
}
