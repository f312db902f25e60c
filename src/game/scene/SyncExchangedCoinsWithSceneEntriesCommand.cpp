/*
 * Turns the player's running total of exchanged coins into single coins that fly from a nearby
 * exchange shop. The total gathers until it is large enough and the delay since the last flight is
 * over, then one pooled entry stands for all of it. When the coin lands, a callback gives the
 * entry back under the id it was launched with.
 */
#include "scene/SyncExchangedCoinsWithSceneEntriesCommand.h"

#include "audio/GameSoundIds.h"
#include "audio/GameSounds.h"
#include "audio/HapticFeedbackCommand.h"
#include "loop/GameContext.h"
#include "loop/GameTags.h"
#include "models/DropKind.h"
#include "models/GamePlayerModel.h"
#include "scene/BuildingSceneEntriesGroup.h"
#include "scene/DropSceneEntriesGroup.h"
#include "world/BuildingKind.h"

namespace {
constexpr int CoinKind = static_cast<int>(DropKind::Coin);
constexpr Vec3 FlightLift{0.0f, 2.0f, 0.0f};
} // namespace

void SyncExchangedCoinsWithSceneEntriesCommand::Execute() {
    GameContext& context = Context();
    GamePlayerModel& player = *context.PlayerModel;
    if (player.TotalExchangedCoins < MinVisualizeCoinRate) {
        return;
    }
    // The total is kept while waiting: after a flight at 10.0 s, coins exchanged at 10.1 s go into
    // the next one.
    if (context.Tick() < _lastCoinVisualizeTime + MinCoinsVisualizeDelay) {
        return;
    }
    const int id = _coinDropEntryIndex++;
    const BuildingSceneEntry* shop =
        context.BuildingSceneEntriesGroup
            ? context.BuildingSceneEntriesGroup->GetNearByEntry(static_cast<int>(BuildingKind::ExchangeShop),
                                                                player.Position, BuildingSearchRange)
            : nullptr;
    if (!shop || !context.DropSceneEntriesGroup) {
        // With no shop in range the batch is dropped, so it can't fly later from a shop the player
        // visits next.
        player.TotalExchangedCoins = 0;
        return;
    }
    DropSceneEntry* coin = context.DropSceneEntriesGroup->RegisterEntry(CoinKind, id, GameTags::DropCoin);
    player.TotalExchangedCoins = 0;
    // The id is captured by value because a flight lasts 0.5 s and the next may start after 0.15
    // s, when the counter has moved on.
    coin->Jump(shop->Position() + FlightLift, player.Position + FlightLift, CoinFlightDuration,
               CoinFlightHeight, [this, id] { OnCoinLanded(id); });
    context.HapticFeedbackCommand->Execute();
    context.Sounds->PlayAt(GameSoundIds::Coin, shop->Position());
    _lastCoinVisualizeTime = context.Tick();
}

void SyncExchangedCoinsWithSceneEntriesCommand::OnCoinLanded(int id) {
    if (DropSceneEntriesGroup* group = Context().DropSceneEntriesGroup) {
        group->UnregisterEntry(CoinKind, id);
    }
}
