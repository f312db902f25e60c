#pragma once

#include "loop/GameCommandBase.h"

// Puts an avatar that fell off the world back at the origin.
class ProcessPlayerFallingCommand : public GameCommandBase {
public:
    static constexpr float GroundLevel = -2.0f;

    using GameCommandBase::GameCommandBase;
    void Execute() override;
};
