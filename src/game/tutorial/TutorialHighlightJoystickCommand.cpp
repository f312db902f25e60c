/*
 * Only raises a flag on the tutorial model; TargetAction is not read.
 */
#include "tutorial/TutorialHighlightJoystickCommand.h"

#include "loop/GameContext.h"
#include "models/GameTutorialModel.h"

void TutorialHighlightJoystickCommand::Execute() {
    Context().TutorialModel->IsHighlightJoystick = true;
}
