/*
 * Contract for one advertising network: listen for its events, initialise it, then ask whether an
 * ad is loaded and allowed before showing it.
 */
#pragma once

#include "services/IAdsManager.h"

// One advertising network behind the ad service; the same operations without IsInitialized.
class IAdsProvider {
public:
    using InitializedCallback = IAdsManager::InitializedCallback;
    using RewardedVideoShownCallback = IAdsManager::RewardedVideoShownCallback;

    // With no Dispose in this interface, an implementation's cleanup belongs in its destructor,
    // which deletion through the base reaches because this is virtual.
    virtual ~IAdsProvider() = default;

    virtual void SubscribeOnInitialized(InitializedCallback callback) = 0;
    virtual void UnsubscribeOnInitialized(InitializedCallback callback) = 0;
    virtual void SubscribeOnRewardedVideoShown(RewardedVideoShownCallback callback) = 0;
    virtual void UnsubscribeOnRewardedVideoShown(RewardedVideoShownCallback callback) = 0;
    virtual void Init() = 0;
    virtual bool IsBannerLoaded() = 0;
    virtual bool CanShowBanner() = 0;
    virtual void ShowTopBanner() = 0;
    virtual void ShowBottomBanner() = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual bool CanShowInterstitial() = 0;
    // Whether the ad started.
    virtual bool ShowInterstitial() = 0;
    virtual bool IsRewardedVideoLoaded() = 0;
    virtual bool CanShowRewardedVideo() = 0;
    // False means the video did not start, so no closing callback will follow.
    virtual bool ShowRewardedVideo() = 0;
};
