#pragma once

#include "loop/GameCommandBase.h"

class IAdsManager;
class Offer;

// Opens the offer panel for the first pending offer and pauses the game; handles the player's
// answer. Accepting costs a rewarded video, declining may cost an interstitial.
class PresentPendingOffersCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    // The ad service outlives the game scene: a listener still waiting for a video is removed.
    ~PresentPendingOffersCommand() override;

    void Execute() override;
    // Told by the ad service when a rewarded video closes (watched to the end or not).
    void OnRewardedShown(bool isShown);

private:
    void OnAcceptClicked();
    void OnCancelClicked();
    // The offer the answer handlers are bound to, while it is still on screen and unapplied.
    Offer* AnsweredOffer() const;

    void ListenForRewardedVideo();
    void StopListeningForRewardedVideo(IAdsManager& adsManager);

    // The offer presented last; the router's handlers act on it.
    Offer* _presentedOffer = nullptr;
    bool _isListeningForRewardedVideo = false;
};
