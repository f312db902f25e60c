#pragma once

#include "engine/core/ScopedConnection.h"
#include "loop/GameCommandBase.h"

class Offer;

// Opens the offer panel for the first pending offer and pauses the game; handles the player's
// answer. Accepting costs a rewarded video, declining may cost an interstitial.
class PresentPendingOffersCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;

    void Execute() override;
    // Told by the ad service when a rewarded video closes (watched to the end or not).
    void OnRewardedShown(bool isShown);

private:
    void OnAcceptClicked();
    void OnCancelClicked();
    // The offer the answer handlers are bound to, while it is still on screen and unapplied.
    Offer* AnsweredOffer() const;

    void ListenForRewardedVideo();

    // The offer presented last; the router's handlers act on it.
    Offer* _presentedOffer = nullptr;
    // Waits for the end of the video an accepted offer asked for. The ad service outlives the game
    // scene, and goes first only when the application quits: either way the wait ends cleanly.
    engine::ScopedConnection _rewardedVideo;
};
