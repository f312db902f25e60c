/*
 * Updates the remaining time of the active tool and switches back to the main one after expiry;
 * the wood axe has no time limit and is skipped.
 */
#include "gameplay/TrackExpidedDigToolsCommand.h"

#include "core/FloatToInt.h"
#include "loop/GameContext.h"
#include "models/DigToolKind.h"
#include "models/DigToolModel.h"
#include "models/GamePlayerModel.h"

void TrackExpidedDigToolsCommand::Execute() {
    GamePlayerModel& player = *Context().PlayerModel;
    const DigToolModel& tool = *player.ActiveDigTool;
    if (tool.Kind == DigToolKind::WoodAxe) {
        return;
    }
    const float tick = Context().Tick();
    const float expiry = tool.PickupTime + tool.Duration;
    // Truncated toward zero: the HUD counts whole seconds down to 0.
    player.ActiveDigToolTimeLeft = TruncateToInt(expiry - tick);
    // With expiry at 30, the time left already reads 0 at 29.4, but the axe stays until the tick
    // passes 30.
    if (tick > expiry) {
        player.SelectMainDigTool();
    }
}
