#pragma once

#include "loop/GameCommandBase.h"

class Offer;

// Marks an answered offer ready to be applied once the interstitial its decline started is shown.
// An accepted offer hears of its own video's end from the accept handler's listener instead: the
// ad flags may still tell of an earlier ad, so they decide nothing here but this one's interstitial.
class CheckAndMarkAdsWatchedOffersCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;

private:
    void MarkIfInterstitialShown(Offer& offer);
};
