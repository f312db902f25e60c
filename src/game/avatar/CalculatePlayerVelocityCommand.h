#pragma once

#include "loop/GameCommandBase.h"

// Turns the joystick input into the player's velocity: full speed in the stick's direction, the
// stick's up axis along world z; nothing while the game is paused.
class CalculatePlayerVelocityCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;
};
