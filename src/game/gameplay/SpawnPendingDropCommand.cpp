#include "gameplay/SpawnPendingDropCommand.h"

#include "core/RandomExtensions.h"
#include "gameplay/GameDropModel.h"
#include "gameplay/GamePlayerModel.h"
#include "loop/GameContext.h"

void SpawnPendingDropCommand::Execute() {
    GameDropModel& drops = *Context().DropModel;
    const Vec3 avatar = Context().PlayerModel->Position;
    const float tick = Context().Tick();
    // Walked by index while placing from the same list: the drop after a placed one moves up into
    // its slot and waits for the next frame, so a burst from one hit lands over a few frames.
    for (std::size_t i = 0; i < drops.PendingDrop.size(); ++i) {
        DropModel& drop = *drops.PendingDrop[i];
        if (drop.IsShuffled) {
            const float x = RandomExtensions::Next(Context().Random, -ShuffleRadius, ShuffleRadius);
            const float z = RandomExtensions::Next(Context().Random, -ShuffleRadius, ShuffleRadius);
            drop.PickupPosition = {drop.SpawnPosition.x + x, avatar.y, drop.SpawnPosition.z + z};
        } else {
            drop.PickupPosition = avatar;
        }
        drop.SpawnTime = tick;
        drops.PlaceDrop(drop);
    }
}
