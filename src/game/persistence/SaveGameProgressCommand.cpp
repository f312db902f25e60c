#include "persistence/SaveGameProgressCommand.h"

#include "loop/GameContext.h"
#include "persistence/GameProgressContainer.h"
#include "persistence/GameProgressSerializationService.h"

GameProgressContainer MakeProgressContainer(GameContext& context) {
    GameProgressContainer container;
#define TIMBER_REFER_TO_GAME(Type, Field, ContextField, Spare, error)                                        \
    container.Field = context.ContextField.get();
    TIMBER_STORED_MODELS(TIMBER_REFER_TO_GAME)
#undef TIMBER_REFER_TO_GAME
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
    bool everyModel = true;
#define TIMBER_HAS_MODEL(Type, Field, ContextField, Spare, error)                                            \
    everyModel = everyModel && context.ContextField;
    TIMBER_STORED_MODELS(TIMBER_HAS_MODEL)
#undef TIMBER_HAS_MODEL
    return everyModel && context.GameProgressSerializationService && !context.IsProgressDiscarded;
}
