#pragma once

#include <variant>

#include "engine/sdk/AdListeners.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "engine/sdk/Consent.h"

namespace engine::sdk {

class ConsentForm;

// What the ad network tells its listeners, one type per notification. The network queues each one
// as it happens and delivers it on a later Advance, in the order they were raised.
namespace notice {

// A notification for the banner, interstitial or rewarded-video listener that is registered when
// it arrives (none registered: nobody hears it). Figures the settings give are read on arrival.
template <typename L, void (L::*Operation)()> struct Call {
    using Listener = L;
    void To(L& listener, const AdNetworkSettings& /*settings*/) const { (listener.*Operation)(); }
};

// An ad of the listener's kind has loaded; the stand-in never precaches.
template <typename L, void (L::*Operation)(bool)> struct Loaded {
    using Listener = L;
    void To(L& listener, const AdNetworkSettings& /*settings*/) const { (listener.*Operation)(false); }
};

struct BannerLoaded {
    using Listener = IBannerAdListener;
    void To(IBannerAdListener& listener, const AdNetworkSettings& settings) const {
        listener.OnBannerLoaded(settings.bannerHeight, false);
    }
};
using BannerFailedToLoad = Call<IBannerAdListener, &IBannerAdListener::OnBannerFailedToLoad>;
using BannerShown = Call<IBannerAdListener, &IBannerAdListener::OnBannerShown>;
using BannerClicked = Call<IBannerAdListener, &IBannerAdListener::OnBannerClicked>;
using BannerExpired = Call<IBannerAdListener, &IBannerAdListener::OnBannerExpired>;

using InterstitialLoaded = Loaded<IInterstitialAdListener, &IInterstitialAdListener::OnInterstitialLoaded>;
using InterstitialFailedToLoad =
    Call<IInterstitialAdListener, &IInterstitialAdListener::OnInterstitialFailedToLoad>;
using InterstitialShowFailed =
    Call<IInterstitialAdListener, &IInterstitialAdListener::OnInterstitialShowFailed>;
using InterstitialShown = Call<IInterstitialAdListener, &IInterstitialAdListener::OnInterstitialShown>;
using InterstitialClosed = Call<IInterstitialAdListener, &IInterstitialAdListener::OnInterstitialClosed>;
using InterstitialClicked = Call<IInterstitialAdListener, &IInterstitialAdListener::OnInterstitialClicked>;
using InterstitialExpired = Call<IInterstitialAdListener, &IInterstitialAdListener::OnInterstitialExpired>;

using RewardedVideoLoaded =
    Loaded<IRewardedVideoAdListener, &IRewardedVideoAdListener::OnRewardedVideoLoaded>;
using RewardedVideoFailedToLoad =
    Call<IRewardedVideoAdListener, &IRewardedVideoAdListener::OnRewardedVideoFailedToLoad>;
using RewardedVideoShowFailed =
    Call<IRewardedVideoAdListener, &IRewardedVideoAdListener::OnRewardedVideoShowFailed>;
using RewardedVideoShown = Call<IRewardedVideoAdListener, &IRewardedVideoAdListener::OnRewardedVideoShown>;
struct RewardedVideoFinished {
    using Listener = IRewardedVideoAdListener;
    void To(IRewardedVideoAdListener& listener, const AdNetworkSettings& settings) const {
        listener.OnRewardedVideoFinished(settings.rewardAmount, settings.rewardCurrency);
    }
};
struct RewardedVideoClosed {
    using Listener = IRewardedVideoAdListener;
    bool finished;
    void To(IRewardedVideoAdListener& listener, const AdNetworkSettings& /*settings*/) const {
        listener.OnRewardedVideoClosed(finished);
    }
};
using RewardedVideoExpired =
    Call<IRewardedVideoAdListener, &IRewardedVideoAdListener::OnRewardedVideoExpired>;
using RewardedVideoClicked =
    Call<IRewardedVideoAdListener, &IRewardedVideoAdListener::OnRewardedVideoClicked>;

// The answer to one request for the consent information, for the listener that asked.
struct ConsentInfoUpdated {
    IConsentInfoUpdateListener* target;
};
struct ConsentInfoUpdateFailed {
    IConsentInfoUpdateListener* target;
};

// What became of one consent form, for the form and through it its listener.
struct ConsentFormLoaded {
    ConsentForm* target;
};
struct ConsentFormError {
    ConsentForm* target;
};
struct ConsentFormOpened {
    ConsentForm* target;
};
struct ConsentFormClosed {
    ConsentForm* target;
    bool accepted;
};

} // namespace notice

using AdNotice =
    std::variant<notice::BannerLoaded, notice::BannerFailedToLoad, notice::BannerShown, notice::BannerClicked,
                 notice::BannerExpired, notice::InterstitialLoaded, notice::InterstitialFailedToLoad,
                 notice::InterstitialShowFailed, notice::InterstitialShown, notice::InterstitialClosed,
                 notice::InterstitialClicked, notice::InterstitialExpired, notice::RewardedVideoLoaded,
                 notice::RewardedVideoFailedToLoad, notice::RewardedVideoShowFailed,
                 notice::RewardedVideoShown, notice::RewardedVideoFinished, notice::RewardedVideoClosed,
                 notice::RewardedVideoExpired, notice::RewardedVideoClicked, notice::ConsentInfoUpdated,
                 notice::ConsentInfoUpdateFailed, notice::ConsentFormLoaded, notice::ConsentFormError,
                 notice::ConsentFormOpened, notice::ConsentFormClosed>;

} // namespace engine::sdk
