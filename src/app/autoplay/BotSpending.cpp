/*
 * Picks what the bot saves up for and decides when the exchange or the upgrade shop is worth a
 * visit, from one BotView and with no state of its own. NextPurchase scores the buildings and the
 * cheapest upgrade in wood; both exchange decisions work that goal out afresh and weigh its
 * missing coins against the spare wood. A goal points into the view's building list, so it must
 * not outlive the list's next refill.
 */
#include "app/autoplay/BotSpending.h"

#include <cstdint>
#include <limits>

#include "app/autoplay/BotPlanner.h"
#include "core/SaturatingMath.h"

namespace autoplay {

namespace {

bool IsOpenShop(const BotView& view, BuildingKind kind) {
    for (const BotBuilding& building : view.buildings) {
        if (building.kind == kind && building.isOpen) {
            return true;
        }
    }
    return false;
}

bool IsForSale(const BotBuilding& building) {
    return !building.isOpen && building.isVisible && !building.otherDue &&
           building.kind != BuildingKind::Island;
}

bool IsUpgradeForSale(const BotView& view) {
    return view.cheapestUpgradePrice > 0 && IsOpenShop(view, BuildingKind::UpgradeShop);
}

SpendingGoal BuildingGoal(const BotBuilding& building) {
    return {&building, false, building.woodDue, building.coinsDue};
}

// The building for sale with the lowest score, or none.
template <typename Score> const BotBuilding* BestForSale(const BotView& view, Score score) {
    const BotBuilding* best = nullptr;
    // Doubles as a reject mark: a score equal to it never passes the strict comparison below. On a
    // tie the building listed first stays.
    long bestScore = std::numeric_limits<long>::max();
    for (const BotBuilding& building : view.buildings) {
        if (!IsForSale(building)) {
            continue;
        }
        const long s = score(building);
        if (s < bestScore) {
            bestScore = s;
            best = &building;
        }
    }
    return best;
}

// Coins the goal still lacks, and the wood it takes to exchange them. In 64 bits: a damaged save
// can hold any amount due, any coins and any rate.
std::int64_t WoodForMissingCoins(const BotView& view, const SpendingGoal& goal) {
    const std::int64_t missing = static_cast<std::int64_t>(goal.coins) - view.coins;
    if (missing <= 0 || view.exchangeCoinRate <= 0) {
        return 0;
    }
    // Rounds up to whole lots: 12 coins missing at 10 wood for 5 coins make (12 + 4) / 5 = 3 lots,
    // so 30 wood.
    const std::int64_t lots = (missing + view.exchangeCoinRate - 1) / view.exchangeCoinRate;
    return lots * view.exchangeWoodRate;
}

// The player holds this much wood beyond what the goal takes.
bool HasWoodBeyond(const BotView& view, const SpendingGoal& goal, std::int64_t spare) {
    return view.wood >= goal.wood + spare;
}

} // namespace

int WoodWorth(const BotView& view, int wood, int coins) {
    const int coinRate = view.exchangeCoinRate > 0 ? view.exchangeCoinRate : 1;
    // Multiplying before dividing loses only the last fraction: 20 wood and 7 coins at 10 wood for
    // 5 coins are 20 + 70 / 5 = 34.
    return SaturatingNarrow(wood + static_cast<std::int64_t>(coins) * view.exchangeWoodRate / coinRate);
}

SpendingGoal NextPurchase(const BotView& view) {
    const BotBuilding* atLevel = BestForSale(view, [&](const BotBuilding& b) {
        return b.levelRequirement <= view.level ? WoodWorth(view, b.woodDue, b.coinsDue)
                                                : std::numeric_limits<long>::max();
    });
    // The upgrade has to be strictly cheaper, so on equal worth the building wins.
    if (IsUpgradeForSale(view) && (!atLevel || WoodWorth(view, 0, view.cheapestUpgradePrice) <
                                                   WoodWorth(view, atLevel->woodDue, atLevel->coinsDue))) {
        return {nullptr, true, 0, view.cheapestUpgradePrice};
    }
    if (atLevel) {
        return BuildingGoal(*atLevel);
    }
    // Reached only when nothing is for sale at this level. The factor puts the level first while
    // worths stay under a million: level 3 worth 500 scores 3000500 and beats level 4 worth 20 at
    // 4000020.
    const BotBuilding* ahead = BestForSale(view, [&](const BotBuilding& b) {
        return static_cast<long>(b.levelRequirement) * 1000000L + WoodWorth(view, b.woodDue, b.coinsDue);
    });
    return ahead ? BuildingGoal(*ahead) : SpendingGoal{};
}

bool CanAfford(const BotBuilding& building, const BotView& view) {
    return view.level >= building.levelRequirement && !building.otherDue && view.wood >= building.woodDue &&
           view.coins >= building.coinsDue;
}

bool WantsExchange(const BotView& view) {
    if (!IsOpenShop(view, BuildingKind::ExchangeShop)) {
        return false;
    }
    const SpendingGoal goal = NextPurchase(view);
    const std::int64_t woodNeeded = WoodForMissingCoins(view, goal);
    return woodNeeded > 0 && HasWoodBeyond(view, goal, woodNeeded);
}

bool KeepsExchanging(const BotView& view) {
    if (!IsOpenShop(view, BuildingKind::ExchangeShop)) {
        return false;
    }
    const SpendingGoal goal = NextPurchase(view);
    // One spare lot is enough to go on, where WantsExchange asks for wood covering all the missing
    // coins before setting out.
    return WoodForMissingCoins(view, goal) > 0 && HasWoodBeyond(view, goal, view.exchangeWoodRate);
}

bool WantsUpgrade(const BotView& view, const BotMemory& memory) {
    if (!IsUpgradeForSale(view)) {
        return false;
    }
    // Whatever the coins were saved for, an upgrade they buy now is the next thing had.
    const float sinceVisit = view.time - memory.lastUpgradeShopVisit;
    return view.coins >= view.cheapestUpgradePrice ? sinceVisit >= UpgradeShopInterval
                                                   : sinceVisit >= FreeUpgradeInterval;
}

// Islands and buildings with another price due count here although NextPurchase skips them, so
// this can be false while there is no goal.
bool HasNothingLeftToBuy(const BotView& view) {
    for (const BotBuilding& building : view.buildings) {
        if (!building.isOpen && building.isVisible) {
            return false;
        }
    }
    return view.cheapestUpgradePrice <= 0;
}

} // namespace autoplay
