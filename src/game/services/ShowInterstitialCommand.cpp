/*
 * Tries to start an interstitial and logs its time on success; Execute is Show with the answer
 * dropped.
 */
#include "services/ShowInterstitialCommand.h"

#include "services/CrossContext.h"
#include "services/CrossContextModel.h"
#include "services/IAdsManager.h"

void ShowInterstitialCommand::Execute() {
    Show();
}

bool ShowInterstitialCommand::Show() {
    CrossContext& context = Context();
    const float now = context.Tick();
    // The tests stop at the first failure, so the last call, which starts the ad, runs only after
    // both checks pass.
    if (!context.CrossContextModel->IsTimeToShowInterstitial(now) ||
        !context.AdsManager->IsInterstitialLoaded() || !context.AdsManager->ShowInterstitial()) {
        return false;
    }
    context.CrossContextModel->LogInterstitialShown(now);
    return true;
}
