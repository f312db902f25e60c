/*
 * Opens the action's building by filling in the context's opening command and running it; an
 * action with another target type does nothing.
 */
#include "tutorial/TutorialOpenCommand.h"

#include "gameplay/OpenBuildingCommand.h"
#include "loop/GameContext.h"

void TutorialOpenCommand::Execute() {
    if (TargetAction->TargetType != TutorialTargetType::Building) {
        return;
    }
    ::OpenBuildingCommand& open = *Context().OpenBuildingCommand;
    open.Kind = static_cast<BuildingKind>(TargetAction->TargetKind);
    open.Id = TargetAction->TargetId;
    open.IsAddExperience = false;
    open.Execute();
}
