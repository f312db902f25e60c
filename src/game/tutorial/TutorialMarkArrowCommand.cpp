/*
 * Registers the arrow by its target alone; UpdateTutorialArrowsCommand works out the position.
 */
#include "tutorial/TutorialMarkArrowCommand.h"

#include "loop/GameContext.h"
#include "models/GameTutorialModel.h"

void TutorialMarkArrowCommand::Execute() {
    const TutorialAction& action = *TargetAction;
    Context().TutorialModel->RegisterArrow(action.TargetType, action.TargetKind, action.TargetId);
}
