/*
 * Checks the cheats shortcut, only in TIMBER_CHEATS builds.
 */
#ifdef TIMBER_CHEATS

#include "ui/TryActivateCheatsCommand.h"

#include "engine/input/InputState.h"
#include "loop/GameContext.h"
#include "ui/CheatsPanelRouter.h"

void TryActivateCheatsCommand::Execute() {
    const engine::InputState& input = Input ? *Input : Context().GetWorld().Get<engine::InputState>();
    // Three resting fingers match on every call, the key only when it goes down.
    if (input.GetKeyDown(engine::Key::C) || input.TouchCount() == 3) {
        Context().CheatsPanelRouter->Navigate();
    }
}

#endif
