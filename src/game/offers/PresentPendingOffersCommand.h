#pragma once

#include <optional>

#include "engine/core/ScopedConnection.h"
#include "loop/GameCommandBase.h"

class Offer;

// Opens the offer panel for the first pending offer and pauses the game; handles the player's
// answer. Accepting costs a rewarded video and is possible only while one can be shown; declining
// may cost an interstitial. Each answer is decided by the ad it started.
class PresentPendingOffersCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;

    void Execute() override;
    // Told by the ad service when a rewarded video closes: whether it was watched to its end.
    void OnRewardedShown(bool isShown);

private:
    void Present(Offer& offer);
    void OnAcceptClicked();
    void OnCancelClicked();
    // The offer the answer handlers are bound to, while it is on the panel and not yet answered.
    Offer* AnsweredOffer() const;
    bool CanStartVideo() const;
    // In the scene's first seconds an offer waits for the ad service's first video.
    bool IsWaitingForFirstVideo() const;
    // The accept button of the offer on the panel follows whether a video can be started.
    void RefreshAcceptButton();

    void ListenForRewardedVideo(Offer& offer);

    // The offer presented last; the router's handlers act on it.
    Offer* _presentedOffer = nullptr;
    // The offer whose rewarded video is running.
    Offer* _offerAwaitingVideo = nullptr;
    // Game time of this scene's first frame.
    std::optional<float> _sceneStartTime;
    // Waits for the end of the video an accepted offer started. The ad service outlives the game
    // scene, and goes first only when the application quits: either way the wait ends cleanly.
    engine::ScopedConnection _rewardedVideo;
};
