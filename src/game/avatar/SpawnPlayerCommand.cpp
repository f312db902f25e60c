/*
 * Clones the avatar, measures the camera against it, then moves it to the saved place. Without a
 * factory it logs and leaves the context's avatar as it was.
 */
#include "avatar/SpawnPlayerCommand.h"

#include "avatar/GameFactories.h"
#include "avatar/PlayerController.h"
#include "avatar/PlayerFactory.h"
#include "avatar/VirtualCameraController.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"

void SpawnPlayerCommand::Execute() {
    GameContext& context = Context();
    if (!context.Factories || !context.Factories->GetPlayerFactory()) {
        Context().GetWorld().Get<engine::Log>().Error("Missing player factory");
        return;
    }
    PlayerController& avatar = context.Factories->GetPlayerFactory()->CreatePlayer();
    context.PlayerController = &avatar;

    if (VirtualCameraController* camera = context.VirtualCamera()) {
        // Aims the rig at its own pose, so LateUpdate does not pull it towards the default
        // targets.
        camera->ApplyPivot(camera->GetTransform(), false);
        camera->InitialOffset = camera->Position() - avatar.Position();
    }

    const GamePlayerModel& player = *context.PlayerModel;
    // Must follow the measuring: an avatar already moved to x = 5 would shift the offset by -5.
    avatar.SetPosition(player.Position);
    avatar.SetForward(player.Forward);
}
