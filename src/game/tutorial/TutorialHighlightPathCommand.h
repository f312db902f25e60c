#pragma once

#include "tutorial/TutorialCommandBase.h"

// Reserved for highlighting a path between two points; the tutorial has no paths yet, so the
// action only counts as performed.
class TutorialHighlightPathCommand : public TutorialCommandBase {
public:
    using TutorialCommandBase::TutorialCommandBase;
    void Execute() override {}
};
