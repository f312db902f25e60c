#pragma once

#include "loop/GameCommandBase.h"

class Offer;

// Decides when the advertisement that belongs to the player's answer is over and marks the
// answered offer ready to be applied.
class CheckAndMarkAdsWatchedOffersCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;

private:
    // The answer's outcome from the ad timing model's flags.
    void MarkFromAdFlags(Offer& offer);
    // Ends a wait for an ad that was asked for but never started.
    void EndOverdueWait(Offer& offer);
};
