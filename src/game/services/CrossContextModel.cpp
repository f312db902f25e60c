#include "services/CrossContextModel.h"

#include "services/IAdsManager.h"

CrossContextModel::CrossContextModel(IAdsManager& adsManager) : _adsManager(adsManager) {}

bool CrossContextModel::IsTimeToShowInterstitial(float time) const {
    return !IsPlayerBeingTaught && time >= InterstitialsAllowedFrom &&
           time > LastInterstitialShownTime + ShowInterstitialTimeout;
}

bool CrossContextModel::IsTimeToShowRewardedVideo(float time) const {
    return time > LastRewardedVideoShownTime + ShowRewardedVideoTimeout;
}

// The network's own rules allow an ad whether or not one has loaded; an ad that is not loaded
// cannot be shown, and a button that promises one would promise nothing.
bool CrossContextModel::CanShowInterstitial(float time) const {
    return IsTimeToShowInterstitial(time) && _adsManager.CanShowInterstitial() &&
           _adsManager.IsInterstitialLoaded();
}

bool CrossContextModel::CanShowRewardedVideo(float time) const {
    return IsTimeToShowRewardedVideo(time) && _adsManager.CanShowRewardedVideo() &&
           _adsManager.IsRewardedVideoLoaded();
}

void CrossContextModel::LogInterstitialShown(float time) {
    LastInterstitialShownTime = time;
    IsInterstitialShown = true;
}

void CrossContextModel::LogRewardedVideoShown(float time) {
    LastRewardedVideoShownTime = time;
    IsRewardedVideoShown = true;
}

void CrossContextModel::LogRewardedVideoWatched() {
    IsRewardedVideoWatched = true;
}

void CrossContextModel::LogRewardedVideoDeclined() {
    IsRewardedVideoDeclined = true;
}

void CrossContextModel::ResetRewardedVideoState() {
    IsRewardedVideoShown = false;
    IsRewardedVideoWatched = false;
    IsRewardedVideoDeclined = false;
}

// The timing is deliberately not kept between launches: the record is empty.
int CrossContextModel::Serialize(ByteSpan /*buffer*/, int /*offset*/) const {
    return 0;
}

int CrossContextModel::Deserialize(ConstByteSpan /*buffer*/, int /*offset*/) {
    return 0;
}
