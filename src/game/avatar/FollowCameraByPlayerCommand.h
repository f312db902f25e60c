#pragma once

#include "loop/GameCommandBase.h"

// Keeps the camera's target at its offset from the avatar, unless the camera is freed for a focus.
// The rotation target is left alone.
class FollowCameraByPlayerCommand : public GameCommandBase {
public:
    explicit FollowCameraByPlayerCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;
};
