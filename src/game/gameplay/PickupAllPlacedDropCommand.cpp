/*
 * Empties the list of placed drop in one call, crediting single wood pieces and logging the count
 * before and after. Neither distance nor time on the ground matters here.
 */
#include "gameplay/PickupAllPlacedDropCommand.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "loop/GameContext.h"
#include "models/DropKind.h"
#include "models/GameDropModel.h"
#include "models/GamePlayerModel.h"
#include "world/ResourceKind.h"

void PickupAllPlacedDropCommand::Execute() {
    GameDropModel& drops = *Context().DropModel;
    GamePlayerModel& player = *Context().PlayerModel;
    const float tick = Context().Tick();
    Context().GetWorld().Get<engine::Log>().Message(
        fmt::format("[Drop] before {0}", drops.PlacedDrop.size()));
    // The front is taken anew each round, so the loop ends only because PickupDrop removes the
    // drop from this list.
    while (!drops.PlacedDrop.empty()) {
        DropModel& drop = *drops.PlacedDrop.front();
        // Only single pieces of wood count; packs, chests and axes are picked up for nothing and
        // ask for no offer.
        if (drop.Kind == DropKind::Wood) {
            // With Multiplier 3, a drop of 2 gives 6 wood; experience is added once per drop and
            // not multiplied.
            player.CollectResource(ResourceKind::Wood, Multiplier * drop.Amount);
            player.AddExperienceForDrop(Context().Random);
        }
        drops.PickupDrop(tick, drop);
    }
    Context().GetWorld().Get<engine::Log>().Message(fmt::format("[Drop] after {0}", drops.PlacedDrop.size()));
}
