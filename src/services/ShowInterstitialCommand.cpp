/*
 * Shows an interstitial only when the model's timing allows it and one is loaded, then logs it
 * with the tick time tested.
 */
#include "services/ShowInterstitialCommand.h"

#include "services/CrossContext.h"

void ShowInterstitialCommand::Execute() {
    CrossContext& context = Context();
    const float now = context.Tick();
    if (!context.CrossContextModel->IsTimeToShowInterstitial(now) ||
        !context.AdsManager->IsInterstitialLoaded()) {
        return;
    }
    context.AdsManager->ShowInterstitial();
    context.CrossContextModel->LogInterstitialShown(now);
}
