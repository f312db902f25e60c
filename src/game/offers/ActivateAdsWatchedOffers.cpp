/*
 * Settles at most one offer per call. Its state picks the accepted or the declined grant, then
 * analytics and the OfferSettled event tell the outcome while the offer is still in the model.
 * Only after that is it disposed and cleaned up, and the pause is lifted if nothing else is open.
 * Further offers with finished ads wait for later calls.
 */
#include "offers/ActivateAdsWatchedOffers.h"

#include "gameplay/PickupAllPlacedDropCommand.h"
#include "loop/GameContext.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "offers/OfferFlow.h"
#include "services/CrossContext.h"
#include "services/SendActivateOfferAnalyticsCommand.h"

void ActivateAdsWatchedOffers::Execute() {
    GameContext& context = Context();
    GameOffersModel& offers = *context.OffersModel;
    if (!offers.IsOfferAdsWatched()) {
        return;
    }
    Offer& offer = *offers.GetAdsWatchedOffer();
    // The state carries more than one bit here, for example Accepted | AdsWatched = 8 + 32 = 40,
    // so comparing it with Accepted alone would fail.
    if (HasFlag(offer.State, OfferState::Accepted)) {
        GrantAccepted(offer);
        SendActivated(offer, true);
        context.Events.OfferSettled.Raise(offer, true);
    } else if (HasFlag(offer.State, OfferState::Declined)) {
        GrantDeclined(offer);
        SendActivated(offer, false);
        context.Events.OfferSettled.Raise(offer, false);
    }
    // The reference may dangle once the cleanup has run, so everything that reads the offer comes
    // before it.
    offer.State = OfferState::Disposed;
    offers.CleanUpDisposedOffers();
    if (!IsAnotherOfferOpen()) {
        context.SetIsPaused(false);
    }
}

void ActivateAdsWatchedOffers::GrantAccepted(const Offer& offer) {
    GameContext& context = Context();
    GamePlayerModel& player = *context.PlayerModel;
    switch (offer.Kind) {
    case OfferKind::LongAxeForTime:
        player.SelectLongAxe(context.Tick());
        player.AddExperienceForDigTool(context.Random);
        break;
    case OfferKind::GoldenAxeForTime:
        player.SelectGoldenAxe(context.Tick());
        player.AddExperienceForDigTool(context.Random);
        break;
    case OfferKind::DoubleTreasureChest:
        // With Amount 3 and a rate of 10 this pays 60 coins; the declined branch pays 30.
        player.CollectResource(ResourceKind::Coins,
                               OfferCoins(offer, context.OffersModel->TreasureChestCoinRate, 2));
        player.AddExperienceForChest(context.Random);
        break;
    case OfferKind::DoubleCollectedResources:
        CollectPlacedDrop(2);
        break;
    case OfferKind::DoubleExchangeRate:
        context.OffersModel->ChargeDoubleExchangeRate(context.Tick());
        break;
    }
}

// The axes and the exchange rate have no plain share, so declining them grants nothing.
void ActivateAdsWatchedOffers::GrantDeclined(const Offer& offer) {
    GameContext& context = Context();
    switch (offer.Kind) {
    case OfferKind::DoubleTreasureChest:
        context.PlayerModel->CollectResource(
            ResourceKind::Coins, OfferCoins(offer, context.OffersModel->TreasureChestCoinRate, 1));
        context.PlayerModel->AddExperienceForChest(context.Random);
        break;
    case OfferKind::DoubleCollectedResources:
        CollectPlacedDrop(1);
        break;
    default:
        break;
    }
}

void ActivateAdsWatchedOffers::CollectPlacedDrop(int multiplier) {
    PickupAllPlacedDropCommand& collect = *Context().PickupPlacedDropOnStartupCommand;
    // The command object outlives this call and keeps its multiplier, so the value is set before
    // each run.
    collect.Multiplier = multiplier;
    collect.Execute();
}

void ActivateAdsWatchedOffers::SendActivated(const Offer& offer, bool isAccepted) {
    auto& activateEvent = *Context().SharedContext().SendActivateOfferAnalyticsCommand;
    // Both flags are written each time because the command lives in the shared context and could
    // still hold the previous answer.
    activateEvent.Kind = offer.Kind;
    activateEvent.IsAccepted = isAccepted;
    activateEvent.IsDeclined = !isAccepted;
    activateEvent.Execute();
}

bool ActivateAdsWatchedOffers::IsAnotherOfferOpen() const {
    const GameOffersModel& offers = *Context().OffersModel;
    return IsPanelShowingAnOffer(offers) || offers.GetInteractedOffer() != nullptr;
}
