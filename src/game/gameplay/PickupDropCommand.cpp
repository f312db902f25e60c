#include "gameplay/PickupDropCommand.h"

#include "loop/GameContext.h"
#include "models/DropKind.h"
#include "models/GameDropModel.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "world/ResourceKind.h"

void PickupDropCommand::Execute() {
    GameDropModel& drops = *Context().DropModel;
    GamePlayerModel& player = *Context().PlayerModel;
    const Vec3 avatar = player.Position;
    const float magnet = player.MagnetResourcesPower;
    const float tick = Context().Tick();
    // Walked by index while picking up from the same list: the drop after a picked-up one is
    // looked at in the next frame.
    for (std::size_t i = 0; i < drops.PlacedDrop.size(); ++i) {
        DropModel& drop = *drops.PlacedDrop[i];
        if (drop.SpawnTime + PickupDelay > tick || Vec3::Distance(avatar, drop.PickupPosition) > magnet) {
            continue;
        }
        if (drop.Kind == DropKind::Wood || drop.Kind == DropKind::WoodPack) {
            player.CollectResource(ResourceKind::Wood, drop.Amount);
            player.AddExperienceForDrop(Context().Random);
        }
        // Chests and timed axes are not credited here: they become offers.
        Context().OffersModel->CheckOffersForDrop(drop.Kind, drop.Amount);
        drops.PickupDrop(tick, drop);
    }
}
