/*
 * Ends the active phase when both its actions and conditions are done, then clears the arrows and
 * paths it left on the tutorial model.
 */
#include "tutorial/TutorialSwitchPhaseCommand.h"

#include "loop/GameContext.h"
#include "models/GameTutorialModel.h"

void TutorialSwitchPhaseCommand::Execute() {
    GameTutorialModel& tutorial = *Context().TutorialModel;
    TutorialPhase* phase = tutorial.ActivePhase;
    if (phase == nullptr || !phase->IsAllActionsCompleted() || !phase->IsAllConditionSatisfied()) {
        return;
    }
    tutorial.CompletePhase(phase->Id);
    tutorial.CleanUpArrows();
    tutorial.CleanUpPaths();
}
