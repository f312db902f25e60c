#include "gameplay/DisposePickedUpDropCommand.h"

#include "loop/GameContext.h"
#include "models/GameDropModel.h"

void DisposePickedUpDropCommand::Execute() {
    GameDropModel& drops = *Context().DropModel;
    const float tick = Context().Tick();
    // Walked by index while disposing from the same list, as the other drop stages are.
    for (std::size_t i = 0; i < drops.PickedUpDrop.size(); ++i) {
        DropModel& drop = *drops.PickedUpDrop[i];
        if (drop.PickupTime + FlightTime <= tick) {
            drops.DisposeDrop(drop);
        }
    }
}
