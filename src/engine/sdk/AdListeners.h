#pragma once

#include <string_view>

namespace engine::sdk {

// What the ad network tells its listeners, always on the main thread, from the frame loop.

class IBannerAdListener {
public:
    virtual ~IBannerAdListener() = default;
    virtual void OnBannerLoaded(int height, bool isPrecache) = 0;
    virtual void OnBannerFailedToLoad() = 0;
    virtual void OnBannerShown() = 0;
    virtual void OnBannerClicked() = 0;
    virtual void OnBannerExpired() = 0;
};

class IInterstitialAdListener {
public:
    virtual ~IInterstitialAdListener() = default;
    virtual void OnInterstitialLoaded(bool isPrecache) = 0;
    virtual void OnInterstitialFailedToLoad() = 0;
    virtual void OnInterstitialShowFailed() = 0;
    virtual void OnInterstitialShown() = 0;
    virtual void OnInterstitialClosed() = 0;
    virtual void OnInterstitialClicked() = 0;
    virtual void OnInterstitialExpired() = 0;
};

class IRewardedVideoAdListener {
public:
    virtual ~IRewardedVideoAdListener() = default;
    virtual void OnRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void OnRewardedVideoFailedToLoad() = 0;
    virtual void OnRewardedVideoShowFailed() = 0;
    virtual void OnRewardedVideoShown() = 0;
    virtual void OnRewardedVideoFinished(double amount, std::string_view currencyName) = 0;
    // `finished`: the video ran to its end before it was closed.
    virtual void OnRewardedVideoClosed(bool finished) = 0;
    virtual void OnRewardedVideoExpired() = 0;
    virtual void OnRewardedVideoClicked() = 0;
};

} // namespace engine::sdk
