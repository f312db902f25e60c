#pragma once

#include "loop/GameCommandBase.h"

class TutorialCommandBase;
class TutorialAction;

// Performs every pending action of the active phase, in list order, in the frame the phase is
// first seen active.
class TutorialExecuteActionsCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;

private:
    // The context's command for the action's kind; none for a kind without one.
    TutorialCommandBase* CommandFor(const TutorialAction& action) const;
};
