/*
 * Scales the stick's direction to the model's speed, so a half-pushed stick runs as fast as a full
 * one.
 */
#include "avatar/CalculatePlayerVelocityCommand.h"

#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"

void CalculatePlayerVelocityCommand::Execute() {
    GamePlayerModel& player = *Context().PlayerModel;
    const Vec2 input = player.Input;
    const float length = input.Length();
    // A centred stick must leave here, since the division below needs a non-zero length.
    if (length == 0.0f || Context().IsPaused()) {
        player.Velocity = Vec3{};
        return;
    }
    player.Velocity = Vec3{input.x / length, 0.0f, input.y / length} * player.Speed;
}
