#include "avatar/FollowCameraByPlayerCommand.h"

#include "avatar/VirtualCameraController.h"
#include "loop/GameContext.h"

void FollowCameraByPlayerCommand::Execute() {
    VirtualCameraController* camera = Context().VirtualCamera();
    if (camera == nullptr || camera->IsFree) {
        return;
    }
    // The player model holds the avatar's position, mirrored from the avatar every frame.
    camera->TargetPosition = Context().PlayerModel->Position + camera->InitialOffset;
}
