#pragma once

#include "core/CommandBase.h"

class CrossContext;

// Shows an interstitial when the timeout has passed and one is loaded, and remembers when.
class ShowInterstitialCommand : public CommandBase<CrossContext> {
public:
    explicit ShowInterstitialCommand(CrossContext& context) : CommandBase<CrossContext>(context) {}
    void Execute() override;
    // The same, answering whether the interstitial started: a caller that waits for it must know.
    bool Show();
};
