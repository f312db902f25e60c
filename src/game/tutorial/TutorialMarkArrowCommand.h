#pragma once

#include "tutorial/TutorialCommandBase.h"

// Places an arrow over the action's target; the arrow update moves it there in the same frame.
class TutorialMarkArrowCommand : public TutorialCommandBase {
public:
    using TutorialCommandBase::TutorialCommandBase;
    void Execute() override;
};
