#pragma once

#include "loop/GameCommandBase.h"

// A short vibration tick for the player, given only while the game is being played: the first
// frame and a paused game stay still.
class HapticFeedbackCommand : public GameCommandBase {
public:
    explicit HapticFeedbackCommand(GameContext& context) : GameCommandBase(context) {}
    void Execute() override;
};
