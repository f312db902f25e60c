/*
 * Works out the figures for an offer without granting anything. GainOf fills only the fields its
 * kind uses and leaves the others at their defaults. Tool offers are set against the tool in hand,
 * while chest and wood offers give a plain and a doubled amount, the chest through the same
 * OfferCoins as the grant.
 */
#include "offers/OfferGain.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "loop/GameContext.h"
#include "models/DigToolFactory.h"
#include "models/DropKind.h"
#include "models/GameDropModel.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "offers/OfferFlow.h"

namespace {

void DescribeTool(OfferGain& gain, const DigToolModel& tool, const DigToolModel* inHand) {
    gain.Power = tool.Power;
    gain.Reach = tool.Range;
    gain.Seconds = tool.Duration;
    // With no tool in hand the current figures equal the offered ones, so no difference shows.
    gain.PowerNow = inHand ? inHand->Power : tool.Power;
    gain.ReachNow = inHand ? inHand->Range : tool.Range;
}

// The wood the welcome back collects: the single pieces lying about (packs, chests and axes are
// picked up for nothing), held within the counter's range.
int LyingWood(const GameDropModel& drops, int multiplier) {
    // Summed in 64 bits because many drops times the multiplier can exceed an int. Amounts at or
    // below zero are skipped, so only the upper bound needs holding. Pieces of 5 and 7 give 12
    // plain and 24 doubled.
    std::int64_t wood = 0;
    for (const auto& drop : drops.PlacedDrop) {
        if (drop->Kind == DropKind::Wood && drop->Amount > 0) {
            wood += static_cast<std::int64_t>(drop->Amount) * multiplier;
        }
    }
    return static_cast<int>(std::min<std::int64_t>(wood, std::numeric_limits<int>::max()));
}

} // namespace

OfferGain GainOf(const GameContext& context, const Offer& offer) {
    OfferGain gain;
    const GameOffersModel& offers = *context.OffersModel;
    const DigToolModel* inHand = context.PlayerModel->ActiveDigTool;
    switch (offer.Kind) {
    case OfferKind::LongAxeForTime:
        // The long axe is derived from the tool in hand when there is one; the golden axe is built
        // without it.
        DescribeTool(gain, inHand ? DigToolFactory::LongAxe(*inHand) : DigToolFactory::LongAxe(), inHand);
        break;
    case OfferKind::GoldenAxeForTime:
        DescribeTool(gain, DigToolFactory::GoldenAxe(), inHand);
        break;
    case OfferKind::DoubleTreasureChest:
        gain.Plain = OfferCoins(offer, offers.TreasureChestCoinRate, 1);
        gain.Doubled = OfferCoins(offer, offers.TreasureChestCoinRate, 2);
        break;
    case OfferKind::DoubleCollectedResources:
        gain.Plain = LyingWood(*context.DropModel, 1);
        gain.Doubled = LyingWood(*context.DropModel, 2);
        break;
    case OfferKind::DoubleExchangeRate:
        gain.ExchangeWood = offers.ExchangeWoodRate;
        gain.Plain = offers.ExchangeCoinRate;
        gain.Doubled = offers.ExchangeCoinRate * 2;
        gain.Seconds = offers.DoubleExchangeRateDuration;
        break;
    }
    return gain;
}
