#pragma once

#include <string_view>

#include "engine/core/CallbackList.h"

// The ad service as the rest of the game sees it: a banner, interstitials and rewarded videos.
// Disposing only marks the service uninitialised.
class IAdsManager {
public:
    using InitializedCallback = engine::Delegate<void(bool success, std::string_view error)>;
    using RewardedVideoShownCallback = engine::Delegate<void(bool watched)>;

    virtual ~IAdsManager() = default;

    virtual void SubscribeOnInitialized(InitializedCallback callback) = 0;
    virtual void UnsubscribeOnInitialized(InitializedCallback callback) = 0;
    // Told when a rewarded video closes: true when it was watched to the end.
    virtual void SubscribeOnRewardedVideoShown(RewardedVideoShownCallback callback) = 0;
    virtual void UnsubscribeOnRewardedVideoShown(RewardedVideoShownCallback callback) = 0;
    // Subscribes for as long as the returned connection is connected.
    [[nodiscard]] virtual engine::ScopedConnection
    ConnectOnRewardedVideoShown(RewardedVideoShownCallback callback) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Init() = 0;
    virtual bool IsBannerLoaded() = 0;
    virtual bool CanShowBanner() = 0;
    virtual void ShowTopBanner() = 0;
    virtual void ShowBottomBanner() = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual bool CanShowInterstitial() = 0;
    // The two full-screen shows answer whether the ad started; one that did not will never close.
    virtual bool ShowInterstitial() = 0;
    virtual bool IsRewardedVideoLoaded() = 0;
    virtual bool CanShowRewardedVideo() = 0;
    virtual bool ShowRewardedVideo() = 0;
    virtual void Dispose() = 0;
};
