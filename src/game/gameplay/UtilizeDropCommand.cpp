#include "gameplay/UtilizeDropCommand.h"

#include "loop/GameContext.h"
#include "models/GameDropModel.h"

float UtilizeDropCommand::CalculateDropTimeout(DropKind kind) {
    switch (kind) {
    case DropKind::Chest:
    case DropKind::GoldenAxe:
    case DropKind::LongAxe:
        return 15.0f;
    default:
        return 60.0f;
    }
}

void UtilizeDropCommand::Execute() {
    GameDropModel& drops = *Context().DropModel;
    const float tick = Context().Tick();
    // Walked by index while removing from the same list, as the other drop stages are.
    for (std::size_t i = 0; i < drops.PlacedDrop.size(); ++i) {
        DropModel& drop = *drops.PlacedDrop[i];
        if (drop.SpawnTime + CalculateDropTimeout(drop.Kind) > tick) {
            continue;
        }
        // Expired drop goes straight past the backpack and gives nothing.
        drops.PickupDrop(tick, drop);
        drops.DisposeDrop(drop);
    }
}
