#include "services/ShowRewardedVideoCommand.h"

#include "services/CrossContext.h"

void ShowRewardedVideoCommand::Execute() {
    CrossContext& context = Context();
    const float now = context.Tick();
    if (!context.CrossContextModel->IsTimeToShowRewardedVideo(now) ||
        !context.AdsManager->IsRewardedVideoLoaded()) {
        return;
    }
    // A show that failed never closes, so its callback may still be subscribed: drop it first, so
    // the command never hears of a video it did not show.
    context.AdsManager->UnsubscribeOnRewardedVideoShown(CompletionCallback());
    context.AdsManager->SubscribeOnRewardedVideoShown(CompletionCallback());
    context.AdsManager->ShowRewardedVideo();
    context.CrossContextModel->LogRewardedVideoShown(now);
}

IAdsManager::RewardedVideoShownCallback ShowRewardedVideoCommand::CompletionCallback() {
    return IAdsManager::RewardedVideoShownCallback::Bind<&ShowRewardedVideoCommand::OnRewardedVideoShown>(
        this);
}

void ShowRewardedVideoCommand::OnRewardedVideoShown(bool watched) {
    CrossContext& context = Context();
    context.AdsManager->UnsubscribeOnRewardedVideoShown(CompletionCallback());
    if (watched) {
        context.CrossContextModel->LogRewardedVideoWatched();
    } else {
        context.CrossContextModel->LogRewardedVideoDeclined();
    }
}
