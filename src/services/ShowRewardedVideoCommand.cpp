#include "services/ShowRewardedVideoCommand.h"

#include "services/CrossContext.h"

void ShowRewardedVideoCommand::Execute() {
    CrossContext& context = Context();
    const float now = context.Tick();
    if (!context.CrossContextModel->IsTimeToShowRewardedVideo(now) ||
        !context.AdsManager->IsRewardedVideoLoaded()) {
        return;
    }
    context.AdsManager->SubscribeOnRewardedVideoShown(
        IAdsManager::RewardedVideoShownCallback::Bind<&ShowRewardedVideoCommand::OnRewardedVideoShown>(this));
    context.AdsManager->ShowRewardedVideo();
    context.CrossContextModel->LogRewardedVideoShown(now);
}

void ShowRewardedVideoCommand::OnRewardedVideoShown(bool watched) {
    CrossContext& context = Context();
    context.AdsManager->UnsubscribeOnRewardedVideoShown(
        IAdsManager::RewardedVideoShownCallback::Bind<&ShowRewardedVideoCommand::OnRewardedVideoShown>(this));
    if (watched) {
        context.CrossContextModel->LogRewardedVideoWatched();
    } else {
        context.CrossContextModel->LogRewardedVideoDeclined();
    }
}
