#include "services/ShowRewardedVideoCommand.h"

#include "services/CrossContext.h"
#include "services/CrossContextModel.h"

void ShowRewardedVideoCommand::Execute() {
    Show();
}

bool ShowRewardedVideoCommand::Show() {
    CrossContext& context = Context();
    const float now = context.Tick();
    if (!context.CrossContextModel->IsTimeToShowRewardedVideo(now) ||
        !context.AdsManager->IsRewardedVideoLoaded()) {
        return false;
    }
    // A video that started and never closed would leave its callback connected: drop it first, so
    // the command never hears of a video it did not show.
    _completion.Disconnect();
    _completion = context.AdsManager->ConnectOnRewardedVideoShown(
        IAdsManager::RewardedVideoShownCallback::Bind<&ShowRewardedVideoCommand::OnRewardedVideoShown>(this));
    if (!context.AdsManager->ShowRewardedVideo()) {
        _completion.Disconnect();
        return false;
    }
    // The outcome flags speak of this video from now on, never of an earlier one.
    context.CrossContextModel->ResetRewardedVideoState();
    context.CrossContextModel->LogRewardedVideoShown(now);
    return true;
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
