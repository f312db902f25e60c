#include "gameplay/ExchangeWoodToCoinsCommand.h"

#include "core/SaturatingMath.h"
#include "gameplay/GameOperationsModel.h"
#include "loop/GameContext.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "world/ResourceKind.h"

void ExchangeWoodToCoinsCommand::Execute() {
    const GameOffersModel& offers = *Context().OffersModel;
    GamePlayerModel& player = *Context().PlayerModel;
    const int woodRate = offers.ExchangeWoodRate;
    const int coinRate = offers.ExchangeCoinRate;
    const int lots = Context().OperationsModel->Amount;
    const bool isDoubled = Context().Tick() < offers.DoubleExchangeRateActivationTime;
    const int lotCoinRate = isDoubled ? 2 * coinRate : coinRate;

    int wood = lots * woodRate;
    int coins = player.ExchangeResources(ResourceKind::Wood, wood, ResourceKind::Coins, lots * lotCoinRate);
    if (coins == 0) {
        // Too little wood for the operation's size: the whole lots that are left go at the plain
        // rate, doubled offer or not.
        const int remainingLots = player.GetResource(ResourceKind::Wood).Amount.Value() / woodRate;
        if (remainingLots < 1) {
            return;
        }
        wood = remainingLots * woodRate;
        coins =
            player.ExchangeResources(ResourceKind::Wood, wood, ResourceKind::Coins, remainingLots * coinRate);
    }
    // The scene shows these as coins flying from the shop.
    player.TotalExchangedCoins = SaturatingAdd(player.TotalExchangedCoins, coins);
    Context().Events.WoodExchanged.Raise(wood, coins);
}
