#include "persistence/SaveGameProgressCommand.h"

#include "loop/GameContext.h"
#include "persistence/GameProgressContainer.h"
#include "persistence/GameProgressSerializationService.h"

GameProgressContainer MakeProgressContainer(GameContext& context) {
    GameProgressContainer container;
    container.BuildingsModel = context.BuildingsModel.get();
    container.DigModel = context.ResourcesModel.get();
    container.DropModel = context.DropModel.get();
    container.ProgressModel = context.PlayerModel.get();
    container.OffersModel = context.OffersModel.get();
    container.SawmillsModel = context.SawmillsModel.get();
    container.UpgradesModel = context.UpgradesModel.get();
    container.TutorialModel = context.TutorialModel.get();
    container.OperationsModel = context.OperationsModel.get();
    return container;
}

void SaveGameProgressCommand::Execute() {
    if (MaySave()) {
        Context().GameProgressSerializationService->Serialize(MakeProgressContainer(Context()));
    }
}

void SaveGameProgressCommand::ExecuteInBackground() {
    if (MaySave()) {
        Context().GameProgressSerializationService->SerializeInBackground(MakeProgressContainer(Context()));
    }
}

bool SaveGameProgressCommand::MaySave() {
    GameContext& context = Context();
    // Once the models are released (after the scene ended) there is nothing left to save; writing
    // a half container would destroy the progress on disk.
    // A progress the player chose to discard is not written back either.
    return context.PlayerModel && context.ResourcesModel && context.BuildingsModel && context.DropModel &&
           context.OffersModel && context.SawmillsModel && context.UpgradesModel && context.TutorialModel &&
           context.GameProgressSerializationService && !context.IsProgressDiscarded;
}
