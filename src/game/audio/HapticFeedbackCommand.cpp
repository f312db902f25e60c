/*
 * Returns before touching the device unless the game is being played and the player allows
 * vibration, then enables it and ticks.
 */
#include "audio/HapticFeedbackCommand.h"

#include "engine/audio/Haptics.h"
#include "loop/GameContext.h"

void HapticFeedbackCommand::Execute() {
    engine::Haptics& haptics = Context().GetWorld().Get<engine::Haptics>();
    if (Context().State != GameState::Playing || !haptics.AllowedByPlayer) {
        return;
    }
    engine::HapticDevice& device = haptics.Device();
    device.SetEnabled(true);
    device.Selection();
}
