/*
 * Moves an answered offer towards being applied by checking the interstitial flag. Once that ad
 * has been shown, the offer gains AdsWatched and leaves the panel if it is still there;
 * ActivateAdsWatchedOffers then grants it.
 */
#include "offers/CheckAndMarkAdsWatchedOffersCommand.h"

#include "loop/GameContext.h"
#include "models/GameOffersModel.h"
#include "offers/OfferFlow.h"
#include "services/CrossContext.h"
#include "services/CrossContextModel.h"

void CheckAndMarkAdsWatchedOffersCommand::Execute() {
    GameContext& context = Context();
    Offer* offer = context.OffersModel->GetInteractedOffer();
    if (offer == nullptr) {
        return;
    }
    if (offer->AwaitedAd == OfferAd::Interstitial) {
        MarkIfInterstitialShown(*offer);
    }
    // An offer about to be applied is off the panel.
    if (HasFlag(offer->State, OfferState::AdsWatched)) {
        CloseOfferPanel(context, *offer);
    }
}

void CheckAndMarkAdsWatchedOffersCommand::MarkIfInterstitialShown(Offer& offer) {
    CrossContextModel& ads = *Context().SharedContext().CrossContextModel;
    if (!ads.IsInterstitialShown.Value()) {
        return;
    }
    offer.AwaitedAd = OfferAd::None;
    offer.AddState(OfferState::AdsWatched);
    // Cleared so that this showing cannot mark a later offer as well.
    ads.IsInterstitialShown = false;
}
