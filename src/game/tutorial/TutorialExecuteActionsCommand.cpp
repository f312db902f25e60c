/*
 * Runs the active phase's unfinished actions by handing each to the shared command for its kind.
 * Completion is recorded here and not in those commands, so an action runs once even if its
 * command found no target. TutorialSwitchPhaseCommand waits for these marks before it ends the
 * phase.
 */
#include "tutorial/TutorialExecuteActionsCommand.h"

#include "loop/GameContext.h"
#include "models/GameTutorialModel.h"
#include "tutorial/TutorialFocusCameraCommand.h"
#include "tutorial/TutorialHighlightJoystickCommand.h"
#include "tutorial/TutorialHighlightPathCommand.h"
#include "tutorial/TutorialMarkArrowCommand.h"
#include "tutorial/TutorialOpenCommand.h"

void TutorialExecuteActionsCommand::Execute() {
    TutorialPhase* phase = Context().TutorialModel->ActivePhase;
    if (phase == nullptr || phase->IsAllActionsCompleted()) {
        return;
    }
    for (TutorialAction& action : phase->Actions) {
        if (action.IsCompleted) {
            continue;
        }
        if (TutorialCommandBase* command = CommandFor(action)) {
            // The command is shared between actions of one kind, so the target is lent for this
            // call only.
            command->TargetAction = &action;
            command->Execute();
            command->TargetAction = nullptr;
        }
        // Also reached when no command exists; otherwise such an action would hold the phase open
        // forever.
        action.MarkCompleted();
    }
}

TutorialCommandBase* TutorialExecuteActionsCommand::CommandFor(const TutorialAction& action) const {
    GameContext& context = Context();
    switch (action.Kind) {
    case TutorialActionKind::MarkArrow:
        return context.TutorialMarkArrowCommand.get();
    case TutorialActionKind::FocusCamera:
        return context.TutorialFocusCameraCommand.get();
    case TutorialActionKind::HighlightPath:
        return context.TutorialHighlightPathCommand.get();
    case TutorialActionKind::Open:
        return context.TutorialOpenCommand.get();
    case TutorialActionKind::HighlightJoystick:
        return context.TutorialHighlightJoystickCommand.get();
    }
    return nullptr;
}
