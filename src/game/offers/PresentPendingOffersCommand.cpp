/*
 * Takes a pending offer through the panel to a decided state. Each Execute refreshes the accept
 * button and presents an offer if the panel is free. The router calls back OnAcceptClicked or
 * OnCancelClicked, and the answer ends in AdsWatched, which lets ActivateAdsWatchedOffers settle
 * it. Offers are kept as raw pointers between these calls, so the handlers check that the model
 * still contains them before reading them.
 */
#include "offers/PresentPendingOffersCommand.h"

#include "loop/GameContext.h"
#include "models/GameOffersModel.h"
#include "offers/OfferFlow.h"
#include "offers/OfferGain.h"
#include "services/CrossContext.h"
#include "services/CrossContextModel.h"
#include "services/IAdsManager.h"
#include "services/SendPresentOfferAnalyticsCommand.h"
#include "services/ShowInterstitialCommand.h"
#include "services/ShowRewardedVideoCommand.h"
#include "ui/OfferRouter.h"

void PresentPendingOffersCommand::Execute() {
    GameContext& context = Context();
    if (!_sceneStartTime) {
        // Set once, before IsWaitingForFirstVideo reads it below.
        _sceneStartTime = context.Tick();
    }
    RefreshAcceptButton();
    GameOffersModel& offers = *context.OffersModel;
    if (!offers.IsOfferPending() || IsPanelShowingAnOffer(offers) || IsWaitingForFirstVideo()) {
        return;
    }
    Present(*offers.GetPendingOffer());
}

void PresentPendingOffersCommand::Present(Offer& offer) {
    GameContext& context = Context();
    context.SetIsPaused(true);
    // Replaces the whole value, because AnsweredOffer accepts an offer only while its state equals
    // Presented exactly.
    offer.State = OfferState::Presented;
    _presentedOffer = &offer;
    ShowOnPanel(context, offer);

    ::OfferRouter& router = *context.OfferRouter;
    router.Kind = offer.Kind;
    router.Amount = OfferCoins(offer, context.OffersModel->TreasureChestCoinRate, 1);
    router.Gain = GainOf(context, offer);
    router.AcceptCallback =
        OfferRouter::ClickCallback::Bind<&PresentPendingOffersCommand::OnAcceptClicked>(this);
    router.CancelCallback =
        OfferRouter::ClickCallback::Bind<&PresentPendingOffersCommand::OnCancelClicked>(this);
    router.SetAcceptAvailable(CanStartVideo());

    auto& presentEvent = *context.SharedContext().SendPresentOfferAnalyticsCommand;
    presentEvent.Kind = offer.Kind;
    presentEvent.Execute();
    context.Events.OfferPresented.Raise(offer);

    // Comes last so that the panel opens with its kind, gain and callbacks already filled in.
    router.Navigate();
}

Offer* PresentPendingOffersCommand::AnsweredOffer() const {
    // A panel button pressed once its offer is answered or applied must not revive it.
    if (_presentedOffer == nullptr || !Context().OffersModel->Contains(_presentedOffer)) {
        return nullptr;
    }
    return _presentedOffer->State == OfferState::Presented ? _presentedOffer : nullptr;
}

bool PresentPendingOffersCommand::CanStartVideo() const {
    GameContext& context = Context();
    return context.SharedContext().CrossContextModel->CanShowRewardedVideo(context.Tick());
}

bool PresentPendingOffersCommand::IsWaitingForFirstVideo() const {
    // With a scene start at 3, an offer without a video still waits at 9 (6 is below 10) and can
    // be presented from 13 on. A video that becomes available ends the wait early.
    return Context().Tick() - _sceneStartTime.value_or(0.0f) < OfferVideoStartupWait && !CanStartVideo();
}

void PresentPendingOffersCommand::RefreshAcceptButton() {
    if (Offer* offer = AnsweredOffer(); offer && offer->IsOnScreen) {
        Context().OfferRouter->SetAcceptAvailable(CanStartVideo());
    }
}

void PresentPendingOffersCommand::OnAcceptClicked() {
    Offer* offer = AnsweredOffer();
    if (offer == nullptr) {
        return;
    }
    CrossContext& shared = Context().SharedContext();
    // Show is tried only when a video is available, and the state changes only after it succeeds,
    // so a failed attempt leaves the offer answerable.
    if (!CanStartVideo() || !shared.ShowRewardedVideoCommand->Show()) {
        // No video, no doubling: the offer stays on the panel with its plain share.
        RefreshAcceptButton();
        return;
    }
    // The state is no longer Presented, so further clicks find no offer to answer.
    offer->State = OfferState::Accepted;
    offer->AwaitedAd = OfferAd::RewardedVideo;
    ListenForRewardedVideo(*offer);
}

void PresentPendingOffersCommand::OnCancelClicked() {
    Offer* offer = AnsweredOffer();
    if (offer == nullptr) {
        return;
    }
    GameContext& context = Context();
    CrossContext& shared = context.SharedContext();
    offer->State = OfferState::Declined;
    CloseOfferPanel(context, *offer);
    // If an interstitial starts, the offer stays at Declined until
    // CheckAndMarkAdsWatchedOffersCommand sees it shown and adds AdsWatched: 16 | 32 = 48.
    if (shared.CrossContextModel->CanShowInterstitial(context.Tick()) &&
        shared.ShowInterstitialCommand->Show()) {
        offer->AwaitedAd = OfferAd::Interstitial;
        return;
    }
    // Nothing is due, or nothing could be shown: the plain share comes at once.
    offer->AddState(OfferState::AdsWatched);
}

// Turns the video's end into the final answer: watched gives Accepted | AdsWatched = 40, closed
// early gives Declined | AdsWatched = 48.
void PresentPendingOffersCommand::OnRewardedShown(bool isShown) {
    GameContext& context = Context();
    _rewardedVideo.Disconnect();
    // Taken and cleared before the checks, so a repeated call finds nothing to decide.
    Offer* offer = _offerAwaitingVideo;
    _offerAwaitingVideo = nullptr;
    // The offer may have left the model while the video ran, so Contains is asked before the
    // pointer is followed.
    if (offer == nullptr || !context.OffersModel->Contains(offer) ||
        offer->AwaitedAd != OfferAd::RewardedVideo) {
        return;
    }
    offer->AwaitedAd = OfferAd::None;
    CloseOfferPanel(context, *offer);
    // Only a video watched to its end doubles; one closed early counts as a decline.
    offer->State = (isShown ? OfferState::Accepted : OfferState::Declined) | OfferState::AdsWatched;
    // Its outcome is used up: the flags tell of no video once it has decided its offer.
    context.SharedContext().CrossContextModel->ResetRewardedVideoState();
}

void PresentPendingOffersCommand::ListenForRewardedVideo(Offer& offer) {
    _offerAwaitingVideo = &offer;
    // Drops any earlier listener first, so that one video's end is not heard twice.
    _rewardedVideo.Disconnect();
    _rewardedVideo = Context().SharedContext().AdsManager->ConnectOnRewardedVideoShown(
        IAdsManager::RewardedVideoShownCallback::Bind<&PresentPendingOffersCommand::OnRewardedShown>(this));
}
