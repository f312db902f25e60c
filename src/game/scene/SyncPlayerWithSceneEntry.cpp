/*
 * Exchanges state between the player model and the avatar once per call, and does nothing without
 * an avatar. Tool, digging, backpack and velocity go to the avatar; hit, position and facing come
 * back.
 */
#include "scene/SyncPlayerWithSceneEntry.h"

#include "avatar/PlayerController.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "world/ResourceKind.h"

void SyncPlayerWithSceneEntry::Execute() {
    PlayerController* avatar = Context().PlayerController;
    if (!avatar) {
        return;
    }
    GamePlayerModel& player = *Context().PlayerModel;

    const int tool = static_cast<int>(player.ActiveDigTool->Kind);
    if (avatar->DigToolId != tool) {
        avatar->UpdateDigTool(tool);
    }

    // The avatar raises its hit when a swing ends; digging consumes it on the next frame.
    player.IsHit = avatar->IsHit;
    if (player.IsTreeInRange) {
        avatar->StartDig();
    } else {
        avatar->StopDig();
    }
    // Cleared once the model has its copy, so one swing counts as one hit.
    avatar->IsHit = false;

    avatar->UpdateBackpackCapacity(player.GetResource(ResourceKind::Wood).Amount.Value());

    player.Position = avatar->Position();
    player.Forward = avatar->Forward();

    const Vec3 velocity = player.Velocity;
    const float speed = velocity.Magnitude();
    // Standing still is split off because the facing below divides by the speed: velocity (3, 0,
    // 4) has speed 5 and faces (0.6, 0, 0.8).
    if (speed <= 0.0f) {
        avatar->Velocity = Vec3{};
        avatar->AnimateStay();
    } else {
        avatar->SetForward(velocity / speed);
        avatar->Velocity = velocity;
        avatar->AnimateMove();
    }
}
