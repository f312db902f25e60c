#pragma once

#include "loop/GameCommandBase.h"

class Offer;

// Grants the first offer whose advertisement is over (the doubled share when accepted, the plain
// share when declined), reports it, removes it and resumes the game.
class ActivateAdsWatchedOffers : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;

private:
    void GrantAccepted(const Offer& offer);
    void GrantDeclined(const Offer& offer);
    void CollectPlacedDrop(int multiplier);
    void SendActivated(const Offer& offer, bool isAccepted);
    // Another offer may still be on screen or waiting for its ad; the game stays paused for it.
    bool IsAnotherOfferOpen() const;
};
