#pragma once

#include <memory>
#include <vector>

#include "models/DropKind.h"
#include "models/Offer.h"
#include "records/FieldTableRecord.h"

// Every offer that exists at the moment, in creation order, with the fixed rates that turn offers
// and exchanges into coins. Only the offer list is stored.
class GameOffersModel : public FieldTableRecord<GameOffersModel> {
public:
    // Owned by the model. Offers are held by pointer so the answer handlers bound to one offer
    // keep pointing at it while others are added or removed.
    std::vector<std::unique_ptr<Offer>> Offers;

    int ExchangeWoodRate = 10;
    int ExchangeCoinRate = 5;
    int TreasureChestCoinRate = 30;
    bool IsAdsShown = false;
    // Despite its name, the game time at which the doubled exchange rate ends.
    float DoubleExchangeRateActivationTime = 0.0f;
    float DoubleExchangeRateDuration = 30.0f;

    // Whole-value comparisons: an offer counts only while its state is exactly that value.
    bool IsOfferPending() const { return GetPendingOffer() != nullptr; }
    Offer* GetPendingOffer() const { return FirstWithState(OfferState::Pending); }
    bool IsOfferPresented() const { return GetPresentedOffer() != nullptr; }
    Offer* GetPresentedOffer() const { return FirstWithState(OfferState::Presented); }

    // Bit tests: an answered offer matches whether or not its advertisement is over.
    Offer* GetInteractedOffer() const;
    bool IsOfferAdsWatched() const { return GetAdsWatchedOffer() != nullptr; }
    Offer* GetAdsWatchedOffer() const;

    // Whether `offer` is still one of the live offers (a handler may outlive its offer).
    bool Contains(const Offer* offer) const;

    // Restarts the doubled period from `tick`; a second charge does not extend the first.
    void ChargeDoubleExchangeRate(float tick) {
        DoubleExchangeRateActivationTime = tick + DoubleExchangeRateDuration;
    }

    // A picked-up chest or timed axe becomes an offer unless one is already waiting for the player.
    void CheckOffersForDrop(DropKind kind, int amount);
    Offer& AddOffer(OfferKind kind, int amount);
    // Disposed offers are kept for the next ones: an offer comes with every chest picked up.
    void CleanUpDisposedOffers();

    // A game saved with an offer on screen or during its advertisement would never show that offer
    // again and would block every later drop offer; the start-up puts such offers back to Pending
    // so the player sees them again. Offers whose advertisement was over are applied as they are.
    void ResumeInterruptedOffers();

    // The start step's offer for drop left lying since the last run: one, however often the game
    // restarted. A pending one (resumed, or never presented) is kept rather than joined by another;
    // the extra ones older saves gathered, one per restart, would collect nothing after the first
    // and are dropped.
    void OfferCollectedResourcesOnce();

    // The record is the offer list.
    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.List({}, self.Offers, Offer::RecordBytes);
    }

private:
    Offer* FirstWithState(OfferState state) const;

    // Disposed offers, to be filled again by AddOffer.
    std::vector<std::unique_ptr<Offer>> _spareOffers;
};
