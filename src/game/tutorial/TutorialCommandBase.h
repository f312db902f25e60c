#pragma once

#include "loop/GameCommandBase.h"
#include "models/TutorialAction.h"

// A command that performs one tutorial action; the caller sets TargetAction just before Execute.
class TutorialCommandBase : public GameCommandBase {
public:
    explicit TutorialCommandBase(GameContext& context) : GameCommandBase(context) {}

    TutorialAction* TargetAction = nullptr;
};
