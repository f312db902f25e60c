#pragma once

#include "tutorial/TutorialCommandBase.h"

// Highlights the joystick until the player touches it (the HUD clears the flag).
class TutorialHighlightJoystickCommand : public TutorialCommandBase {
public:
    using TutorialCommandBase::TutorialCommandBase;
    void Execute() override;
};
