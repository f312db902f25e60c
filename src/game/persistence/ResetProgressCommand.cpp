/*
 * Deletes the progress file, marks the progress as discarded and loads the game scene again, in
 * that order.
 */
#include "persistence/ResetProgressCommand.h"

#include "loop/GameContext.h"
#include "persistence/GameProgressSerializationService.h"
#include "scene/GameSceneLoader.h"
#include "scene/SceneNavigator.h"

void ResetProgressCommand::Execute() {
    GameContext& context = Context();
    if (context.IsProgressDiscarded) {
        return;
    }
    if (!context.GameProgressSerializationService->DeleteFile()) {
        return; // logged; the game goes on with its progress
    }
    // Set before navigating, because MaySave refuses while it is set; a later save would otherwise
    // write the old progress back.
    context.IsProgressDiscarded = true;
    SceneNavigator::SharedInstance(context.GetWorld())
        .Navigate(GameSceneLoader::GameSceneName, GameSceneLoader::GameSceneName);
}
