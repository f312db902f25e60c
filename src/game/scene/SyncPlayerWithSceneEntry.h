#pragma once

#include "loop/GameCommandBase.h"

// Mirrors the player model into the avatar (tool in hand, digging, backpack, velocity and facing)
// and carries the avatar's position, facing and hit back into the model.
class SyncPlayerWithSceneEntry : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;
};
