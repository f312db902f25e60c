/*
 * Deletes the saved progress, then reloads the game scene only if the deletion succeeded.
 */
#include "persistence/ResetProgressCommand.h"

#include "loop/GameContext.h"
#include "loop/SceneNavigator.h"
#include "persistence/GameProgressSerializationService.h"

void ResetProgressCommand::Execute() {
    GameContext& context = Context();
    if (context.IsProgressDiscarded) {
        return;
    }
    if (!context.GameProgressSerializationService->DeleteFile()) {
        return; // logged; the game goes on with its progress
    }
    // Set before navigating, because SaveGameProgressCommand refuses to save while this is set.
    context.IsProgressDiscarded = true;
    SceneNavigator::SharedInstance(context.GetWorld())
        .Navigate(SceneNavigator::GameSceneName, SceneNavigator::GameSceneName);
}
