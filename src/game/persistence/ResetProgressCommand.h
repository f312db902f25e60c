#pragma once

#include "loop/GameCommandBase.h"

// Starts the game over: the progress file goes, nothing is saved over it as the scene ends, and the
// game scene loads again as on a first run. The settings, kept in the preferences, stay.
class ResetProgressCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;
};
