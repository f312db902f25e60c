#include "gameplay/SpawnPendingDropCommand.h"

#include "avatar/WalkableGround.h"
#include "core/RandomExtensions.h"
#include "loop/GameContext.h"
#include "models/GameDropModel.h"
#include "models/GamePlayerModel.h"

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
            drop.PickupPosition =
                RestingSpot({drop.SpawnPosition.x + x, avatar.y, drop.SpawnPosition.z + z}, avatar);
        } else {
            drop.PickupPosition = avatar;
        }
        drop.SpawnTime = tick;
        drops.PlaceDrop(drop);
    }
}

// A chest by the shore would scatter its logs over the water, out of the avatar's reach: drop
// that would land where the avatar cannot stand moves to the nearest spot where it can, or, with
// none near, to the avatar's feet. A world without floor under the avatar is left as it is.
Vec3 SpawnPendingDropCommand::RestingSpot(Vec3 landing, Vec3 avatar) const {
    const engine::World& world = Context().GetWorld();
    if (!WalkableGround::IsFloorCell(world, avatar.x, avatar.z, avatar.y)) {
        return landing;
    }
    return WalkableGround::NearestStandable(world, landing).value_or(avatar);
}
