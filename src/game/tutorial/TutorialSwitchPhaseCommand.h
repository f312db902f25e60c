#pragma once

#include "loop/GameCommandBase.h"

// Completes the active phase once all its actions are done and all its conditions hold; its
// arrows stop being shown.
class TutorialSwitchPhaseCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;
};
