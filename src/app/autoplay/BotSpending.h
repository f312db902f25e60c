#pragma once

#include "app/autoplay/BotView.h"

// How the bot spends: like a player who wants the next thing. It saves up for the cheapest thing
// it may buy now, a building or an upgrade, counting coins at the exchange rate; it keeps the wood
// that thing takes, turns the rest into the coins it lacks in one trip to the exchange, and buys
// whatever its wood and coins pay for at once. With nothing left to buy it has no reason to chop on.
namespace autoplay {

struct BotMemory;

// What the player saves up for, and what of it is still due.
struct SpendingGoal {
    // None when the goal is an upgrade.
    const BotBuilding* building = nullptr;
    bool isUpgrade = false;
    int wood = 0;
    int coins = 0;

    bool Exists() const { return building != nullptr || isUpgrade; }
};

// Wood and coins counted in wood, the coins at the exchange shop's rate.
int WoodWorth(const BotView& view, int wood, int coins);
// The cheapest closed, visible building the player may pay for at its level or the cheapest
// upgrade on sale, whichever is worth less; failing both, the building with the lowest level
// requirement, to save up for while levelling up.
SpendingGoal NextPurchase(const BotView& view);
// The player holds all that is still due on the building and may pay for it at its level.
bool CanAfford(const BotBuilding& building, const BotView& view);
// Worth the walk to the exchange: the goal lacks coins and the wood beyond its need covers them.
bool WantsExchange(const BotView& view);
// At the exchange: coins still lacking and a lot of spare wood left to trade.
bool KeepsExchanging(const BotView& view);
// Coins for the cheapest upgrade, or a while since the last look at the shop.
bool WantsUpgrade(const BotView& view, const BotMemory& memory);
// Every building is open and every upgrade owned.
bool HasNothingLeftToBuy(const BotView& view);

} // namespace autoplay
