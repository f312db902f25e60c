#pragma once

#include "loop/GameCommandBase.h"

class TutorialCondition;

// Tests the active phase's conditions that are not yet satisfied.
class TutorialTrackConditionsCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;

private:
    // Whether the condition holds now; a missing target is logged and counts as met.
    bool IsSatisfied(const TutorialCondition& condition) const;
};
