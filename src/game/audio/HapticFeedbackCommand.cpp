#include "audio/HapticFeedbackCommand.h"

#include "engine/audio/Haptics.h"
#include "loop/GameContext.h"

void HapticFeedbackCommand::Execute() {
    if (Context().State != GameState::Playing) {
        return;
    }
    engine::HapticDevice& device = Context().GetWorld().Get<engine::Haptics>().Device();
    device.SetEnabled(true);
    device.Selection();
}
