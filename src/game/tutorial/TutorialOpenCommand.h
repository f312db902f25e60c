#pragma once

#include "tutorial/TutorialCommandBase.h"

// Opens the target building without experience, analytics event or interstitial.
class TutorialOpenCommand : public TutorialCommandBase {
public:
    using TutorialCommandBase::TutorialCommandBase;
    void Execute() override;
};
