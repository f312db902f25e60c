#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "offers/Offer.h"

class GameContext;

// How long an answered offer waits for an advertisement that was asked for but has not started,
// in seconds of game time. The ad service shows an ad at once or not at all, so a wait this long
// means none is coming; the answer is then applied as if the ad were over, and the game never
// stays paused without a panel.
inline constexpr float OfferAdsWaitTimeout = 5.0f;

inline void StartAdsWait(Offer& offer, float tick) {
    offer.IsAwaitingAds = true;
    offer.AdsWaitStartTime = tick;
}

inline void StopAdsWait(Offer& offer) {
    offer.IsAwaitingAds = false;
}

inline bool IsAdsWaitOver(const Offer& offer, float tick) {
    return offer.IsAwaitingAds && tick >= offer.AdsWaitStartTime + OfferAdsWaitTimeout;
}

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
