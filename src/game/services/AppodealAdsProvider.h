/*
 * One object plays both sides of the ad integration: it is the provider the game calls and the
 * listener the SDK calls back. Because the SDK is given its address, the object cannot be copied
 * and its destructor must withdraw the registrations. The consent callbacks drive start-up, and
 * the banner, interstitial and rewarded video callbacks report what happens to the ads afterwards.
 * Results reach the game through two callback lists, one for initialisation and one for rewarded
 * videos.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/CallbackList.h"
#include "engine/sdk/AdListeners.h"
#include "engine/sdk/Consent.h"
#include "engine/sdk/ConsentForm.h"
#include "services/IAdsProvider.h"

namespace engine {
// These types are held only by reference here, so declaring them is enough.
class Log;
class World;
namespace sdk {
class AdNetwork;
class ConsentManager;
} // namespace sdk
} // namespace engine

// The ad provider over the mediation SDK of its world: asks for consent first (showing the
// consent form when the SDK wants it), then initialises the SDK for interstitials, banners and
// rewarded videos.
class AppodealAdsProvider : public IAdsProvider,
                            public engine::sdk::IBannerAdListener,
                            public engine::sdk::IInterstitialAdListener,
                            public engine::sdk::IRewardedVideoAdListener,
                            public engine::sdk::IConsentInfoUpdateListener,
                            public engine::sdk::IConsentFormListener {
public:
    explicit AppodealAdsProvider(engine::World& world);
    ~AppodealAdsProvider() override;
    // A copy would not be registered with the SDK, which knows the original's address.
    AppodealAdsProvider(const AppodealAdsProvider&) = delete;
    AppodealAdsProvider& operator=(const AppodealAdsProvider&) = delete;

    void SubscribeOnInitialized(InitializedCallback callback) override;
    void UnsubscribeOnInitialized(InitializedCallback callback) override;
    void SubscribeOnRewardedVideoShown(RewardedVideoShownCallback callback) override;
    void UnsubscribeOnRewardedVideoShown(RewardedVideoShownCallback callback) override;
    // Subscribe before calling this to be sure of hearing the initialisation event, which is
    // raised once the consent step ends.
    void Init() override;
    bool IsBannerLoaded() override;
    bool CanShowBanner() override;
    void ShowTopBanner() override;
    void ShowBottomBanner() override;
    // Hides the banner, top or bottom, and lets CanShowBanner return true again.
    void CloseBanner();
    bool IsInterstitialLoaded() override;
    bool CanShowInterstitial() override;
    bool ShowInterstitial() override;
    bool IsRewardedVideoLoaded() override;
    bool CanShowRewardedVideo() override;
    bool ShowRewardedVideo() override;

    // The key registered with the ad network, supplied by the build.
    static const std::string_view APP_KEY;

    // Consent
    void OnConsentInfoUpdated(const engine::sdk::Consent& consent) override;
    void OnFailedToUpdateConsentInfo(const engine::sdk::ConsentManagerError& error) override;
    void OnConsentFormLoaded() override;
    void OnConsentFormError(const engine::sdk::ConsentManagerError& error) override;
    // Does nothing: the next step is taken when the form closes or fails.
    void OnConsentFormOpened() override;
    void OnConsentFormClosed(const engine::sdk::Consent& consent) override;

    // Banner
    void OnBannerLoaded(int height, bool isPrecache) override;
    void OnBannerFailedToLoad() override;
    void OnBannerShown() override;
    void OnBannerClicked() override;
    void OnBannerExpired() override;

    // Interstitial
    void OnInterstitialLoaded(bool isPrecache) override;
    void OnInterstitialFailedToLoad() override;
    void OnInterstitialShowFailed() override;
    void OnInterstitialShown() override;
    void OnInterstitialClosed() override;
    void OnInterstitialClicked() override;
    void OnInterstitialExpired() override;

    // Rewarded video
    void OnRewardedVideoLoaded(bool isPrecache) override;
    void OnRewardedVideoFailedToLoad() override;
    void OnRewardedVideoShowFailed() override;
    void OnRewardedVideoShown() override;
    void OnRewardedVideoFinished(double amount, std::string_view currencyName) override;
    // The one ad callback that reaches the game, passing `finished` to the rewarded video
    // subscribers.
    void OnRewardedVideoClosed(bool finished) override;
    void OnRewardedVideoExpired() override;
    void OnRewardedVideoClicked() override;

private:
    // Registers the listeners and initialises the SDK, with the player's consent when there is one.
    void PostInit(const engine::sdk::Consent* consent);
    // The constructor subscribes these two, so each list starts with a callback that ignores its
    // arguments.
    static void DoNothingOnInitialized(bool, std::string_view) {}
    static void DoNothingOnRewardedVideoShown(bool) {}

    engine::sdk::AdNetwork& _network;
    engine::sdk::ConsentManager& _consentManager;
    engine::Log& _log;
    engine::CallbackList<bool, std::string_view> OnInitializedEvent;
    // Whether a banner has been requested and not closed since; set by the show calls, not by the
    // SDK's events.
    bool _isBannerShown = false;
    // Null until a consent dialog is needed, then kept until this object is destroyed.
    std::unique_ptr<engine::sdk::ConsentForm> _consentForm;
    engine::CallbackList<bool> OnRewardedVideoShownEvent;
};
