#pragma once

#include "loop/GameCommandBase.h"

// Creates the avatar when the game starts and puts it where the player left it. The camera's
// offset from the avatar is measured while the avatar still stands at the origin.
class SpawnPlayerCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;
};
