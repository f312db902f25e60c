#include "avatar/ProcessPlayerFallingCommand.h"

#include "avatar/PlayerController.h"
#include "loop/GameContext.h"

void ProcessPlayerFallingCommand::Execute() {
    PlayerController* avatar = Context().PlayerController;
    // Asked again every frame until the avatar is back above the ground level.
    if (avatar && avatar->Position().y < GroundLevel) {
        avatar->Teleport(Vec3{});
    }
}
