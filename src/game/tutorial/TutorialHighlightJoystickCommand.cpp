/*
 * Raises the joystick highlight flag in the tutorial model; running it again changes nothing.
 */
#include "tutorial/TutorialHighlightJoystickCommand.h"

#include "loop/GameContext.h"
#include "tutorial/GameTutorialModel.h"

void TutorialHighlightJoystickCommand::Execute() {
    Context().TutorialModel->IsHighlightJoystick = true;
}
