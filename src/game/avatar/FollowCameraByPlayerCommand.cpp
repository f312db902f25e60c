#include "avatar/FollowCameraByPlayerCommand.h"

#include "avatar/PlayerController.h"
#include "avatar/VirtualCameraController.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"

void FollowCameraByPlayerCommand::Execute() {
    VirtualCameraController* camera = Context().VirtualCamera();
    if (camera == nullptr || camera->IsFree) {
        return;
    }
    // Before the avatar is spawned the player model holds where it will stand.
    const ::PlayerController* avatar = Context().PlayerController;
    Vec3 position = avatar != nullptr ? avatar->Position() : Context().PlayerModel->Position;
    camera->TargetPosition = position + camera->InitialOffset;
}
