#include "offers/CheckAndMarkAdsWatchedOffersCommand.h"

#include "loop/GameContext.h"
#include "offers/GameOffersModel.h"
#include "offers/OfferFlow.h"
#include "services/CrossContext.h"

void CheckAndMarkAdsWatchedOffersCommand::Execute() {
    GameContext& context = Context();
    Offer* offer = context.OffersModel->GetInteractedOffer();
    if (offer == nullptr) {
        return;
    }
    MarkFromAdFlags(*offer);
    // An offer about to be applied is off the panel, also when a flag raised elsewhere decided it
    // while the panel was still open.
    if (HasFlag(offer->State, OfferState::AdsWatched)) {
        CloseOfferPanel(context, *offer);
    }
}

void CheckAndMarkAdsWatchedOffersCommand::MarkFromAdFlags(Offer& offer) {
    CrossContextModel& ads = *Context().SharedContext().CrossContextModel;
    // Any interstitial counts, also one shown earlier outside the offer flow.
    if (ads.IsInterstitialShown.Value()) {
        offer.AddState(OfferState::AdsWatched);
        ads.IsInterstitialShown = false;
    }
    if (!ads.IsRewardedVideoShown.Value()) {
        EndOverdueWait(offer);
        return;
    }
    if (!ads.IsRewardedVideoWatched.Value() && !ads.IsRewardedVideoDeclined.Value()) {
        return; // the video is still running
    }
    if (ads.IsRewardedVideoDeclined.Value()) {
        // A video closed early counts as a decline, whatever the answer was.
        offer.State = OfferState::Declined | OfferState::AdsWatched;
    } else {
        offer.AddState(OfferState::AdsWatched);
    }
    ads.ResetRewardedVideoState();
}

void CheckAndMarkAdsWatchedOffersCommand::EndOverdueWait(Offer& offer) {
    if (HasFlag(offer.State, OfferState::AdsWatched) || !IsAdsWaitOver(offer, Context().Tick())) {
        return;
    }
    StopAdsWait(offer);
    offer.AddState(OfferState::AdsWatched);
}
