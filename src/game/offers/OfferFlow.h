#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "models/Offer.h"

class GameContext;

// How long, from the start of the game scene, an offer waits for the ad service to load a rewarded
// video before it is presented without one. The ad service starts with the scene, so an offer born
// then (the welcome back) would otherwise come before any video could double it.
inline constexpr float OfferVideoStartupWait = 10.0f;

// The offer's Amount x rate x multiplier coins, held within the counter's range even for an
// amount read from a damaged save.
inline int OfferCoins(const Offer& offer, int rate, int multiplier) {
    std::int64_t coins = static_cast<std::int64_t>(offer.Amount) * rate * multiplier;
    return static_cast<int>(
        std::clamp<std::int64_t>(coins, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

class GameOffersModel;

// Whether the panel shows an offer now. A new offer waits until the panel is free: taking the
// panel over would leave the shown offer unanswerable, blocking every later drop offer.
bool IsPanelShowingAnOffer(const GameOffersModel& offers);
// Marks `offer` as the one the panel shows; the panel shows one offer at a time.
void ShowOnPanel(GameContext& context, Offer& offer);
// Closes the panel when it shows `offer`, and leaves a panel that shows another offer open.
void CloseOfferPanel(GameContext& context, Offer& offer);
