#include "offers/PresentPendingOffersCommand.h"

#include "loop/GameContext.h"
#include "offers/GameOffersModel.h"
#include "offers/OfferFlow.h"
#include "services/CrossContext.h"
#include "ui/OfferRouter.h"

void PresentPendingOffersCommand::Execute() {
    GameContext& context = Context();
    GameOffersModel& offers = *context.OffersModel;
    if (!offers.IsOfferPending() || IsPanelShowingAnOffer(offers)) {
        return;
    }
    context.SetIsPaused(true);
    Offer& offer = *offers.GetPendingOffer();
    offer.State = OfferState::Presented;
    _presentedOffer = &offer;
    ShowOnPanel(context, offer);

    ::OfferRouter& router = *context.OfferRouter;
    router.Kind = offer.Kind;
    router.Amount = OfferCoins(offer, offers.TreasureChestCoinRate, 1);
    router.AcceptCallback =
        OfferRouter::ClickCallback::Bind<&PresentPendingOffersCommand::OnAcceptClicked>(this);
    router.CancelCallback =
        OfferRouter::ClickCallback::Bind<&PresentPendingOffersCommand::OnCancelClicked>(this);

    auto& presentEvent = *context.SharedContext().SendPresentOfferAnalyticsCommand;
    presentEvent.Kind = offer.Kind;
    presentEvent.Execute();

    router.Navigate();
}

Offer* PresentPendingOffersCommand::AnsweredOffer() const {
    // A panel button pressed once its offer is decided or applied must not revive it.
    if (_presentedOffer == nullptr || !Context().OffersModel->Contains(_presentedOffer)) {
        return nullptr;
    }
    OfferState state = _presentedOffer->State;
    return state == OfferState::Presented || state == OfferState::Accepted ? _presentedOffer : nullptr;
}

void PresentPendingOffersCommand::OnAcceptClicked() {
    Offer* offer = AnsweredOffer();
    if (offer == nullptr) {
        return;
    }
    GameContext& context = Context();
    CrossContext& shared = context.SharedContext();
    offer->State = OfferState::Accepted;
    StopAdsWait(*offer);
    if (!shared.CrossContextModel->CanShowRewardedVideo(context.Tick())) {
        // The panel stays open: the player may accept again later or decline.
        return;
    }
    shared.ShowRewardedVideoCommand->Execute();
    StartAdsWait(*offer, context.Tick());
    ListenForRewardedVideo();
}

void PresentPendingOffersCommand::OnCancelClicked() {
    Offer* offer = AnsweredOffer();
    if (offer == nullptr) {
        return;
    }
    GameContext& context = Context();
    CrossContext& shared = context.SharedContext();
    offer->State = OfferState::Declined;
    StopAdsWait(*offer);
    CloseOfferPanel(context, *offer);
    if (shared.CrossContextModel->CanShowInterstitial(context.Tick())) {
        shared.ShowInterstitialCommand->Execute();
        StartAdsWait(*offer, context.Tick());
        return;
    }
    offer->AddState(OfferState::AdsWatched);
}

void PresentPendingOffersCommand::OnRewardedShown(bool /*isShown*/) {
    GameContext& context = Context();
    _rewardedVideo.Disconnect();
    Offer* offer = context.OffersModel->GetInteractedOffer();
    if (offer == nullptr) {
        return;
    }
    // A panel that meanwhile shows another offer stays open.
    CloseOfferPanel(context, *offer);
    // Whether the video ran to its end is read from the flags by the check that follows.
    offer->AddState(OfferState::AdsWatched);
}

void PresentPendingOffersCommand::ListenForRewardedVideo() {
    // Connected after the show command's own callback, so the outcome flags are already set when
    // this one runs. A second accept press must not connect it twice.
    _rewardedVideo.Disconnect();
    _rewardedVideo = Context().SharedContext().AdsManager->ConnectOnRewardedVideoShown(
        IAdsManager::RewardedVideoShownCallback::Bind<&PresentPendingOffersCommand::OnRewardedShown>(this));
}
