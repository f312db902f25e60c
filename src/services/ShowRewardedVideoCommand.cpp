#include "services/ShowRewardedVideoCommand.h"

#include "services/CrossContext.h"

void ShowRewardedVideoCommand::Execute() {
    CrossContext& context = Context();
    const float now = context.Tick();
    if (!context.CrossContextModel->IsTimeToShowRewardedVideo(now) ||
        !context.AdsManager->IsRewardedVideoLoaded()) {
        return;
    }
    // A show that failed never closes, so its callback may still be connected: drop it first, so
    // the command never hears of a video it did not show.
    _completion.Disconnect();
    _completion = context.AdsManager->ConnectOnRewardedVideoShown(
        IAdsManager::RewardedVideoShownCallback::Bind<&ShowRewardedVideoCommand::OnRewardedVideoShown>(this));
    context.AdsManager->ShowRewardedVideo();
    context.CrossContextModel->LogRewardedVideoShown(now);
}

void ShowRewardedVideoCommand::OnRewardedVideoShown(bool watched) {
    CrossContext& context = Context();
    _completion.Disconnect();
    if (watched) {
        context.CrossContextModel->LogRewardedVideoWatched();
    } else {
        context.CrossContextModel->LogRewardedVideoDeclined();
    }
}
