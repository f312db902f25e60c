/*
 * Connects the game's ad calls to the ad network SDK. Init asks for consent first, and the consent
 * callbacks lead, with or without a dialog, to PostInit, which registers this object for
 * notifications, starts the network and raises OnInitializedEvent. Queries and show requests go
 * straight to the network; the banner flag is the one thing they remember here. Most notifications
 * are only logged, but the closing of a rewarded video is also passed on to the game through
 * OnRewardedVideoShownEvent.
 */
#include "services/AppodealAdsProvider.h"

#include "BuildInfo.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/ConsentManager.h"

using engine::Log;
using engine::sdk::AdNetwork;
using engine::sdk::AdType;
using engine::sdk::ConsentManager;

// The consent request and the network start both use this key, so they speak for the same
// application.
const std::string_view AppodealAdsProvider::APP_KEY = TIMBER_ADS_APP_KEY;

namespace {
// Interstitial, banner and rewarded video, registered together.
constexpr int RegisteredAdTypes = AdType::Interstitial | AdType::Banner | AdType::RewardedVideo;
// Stops the build when the combined mask changes, for instance after a type is added or dropped
// above.
static_assert(RegisteredAdTypes == 135);
} // namespace

AppodealAdsProvider::AppodealAdsProvider() {
    // Each event gets a subscriber from the start, so a raise before anyone else subscribes still
    // has a target. These are bound without an instance and so do not depend on this object's
    // lifetime.
    OnInitializedEvent.Subscribe(InitializedCallback::Bind<&AppodealAdsProvider::DoNothingOnInitialized>());
    OnRewardedVideoShownEvent.Subscribe(
        RewardedVideoShownCallback::Bind<&AppodealAdsProvider::DoNothingOnRewardedVideoShown>());
}

AppodealAdsProvider::~AppodealAdsProvider() {
    // The SDK outlives us: it must not call back into a provider that is gone.
    ConsentManager::Instance().Forget(this);
    AdNetwork& network = AdNetwork::Current();
    // Each slot is cleared only if it still holds this object; a provider registered later keeps
    // its callbacks.
    if (network.BannerCallbacks() == this) {
        network.SetBannerCallbacks(nullptr);
    }
    if (network.InterstitialCallbacks() == this) {
        network.SetInterstitialCallbacks(nullptr);
    }
    if (network.RewardedVideoCallbacks() == this) {
        network.SetRewardedVideoCallbacks(nullptr);
    }
}

void AppodealAdsProvider::SubscribeOnInitialized(InitializedCallback callback) {
    OnInitializedEvent.Subscribe(callback);
}

void AppodealAdsProvider::UnsubscribeOnInitialized(InitializedCallback callback) {
    OnInitializedEvent.Unsubscribe(callback);
}

void AppodealAdsProvider::SubscribeOnRewardedVideoShown(RewardedVideoShownCallback callback) {
    OnRewardedVideoShownEvent.Subscribe(callback);
}

void AppodealAdsProvider::UnsubscribeOnRewardedVideoShown(RewardedVideoShownCallback callback) {
    OnRewardedVideoShownEvent.Unsubscribe(callback);
}

// Only sends the consent request. The network starts later, in PostInit, when a consent callback
// arrives.
void AppodealAdsProvider::Init() {
    ConsentManager::Instance().RequestConsentInfoUpdate(APP_KEY, this);
}

// Start-up with consent ----------------------------------------------------------------------

void AppodealAdsProvider::OnConsentInfoUpdated(const engine::sdk::Consent& consent) {
    // With no dialog needed, the consent just received is used as it is.
    if (!ConsentManager::Instance().ShouldShowConsentDialog()) {
        PostInit(&consent);
        return;
    }
    // A form already exists, so a repeated update neither replaces it nor loads it again.
    if (_consentForm) {
        return;
    }
    // Kept as a member because the form must outlive this call: loading, showing and closing are
    // each reported back later.
    _consentForm = std::make_unique<engine::sdk::ConsentForm>(this);
    _consentForm->Load();
}

void AppodealAdsProvider::OnFailedToUpdateConsentInfo(const engine::sdk::ConsentManagerError& /*error*/) {
    // Ads still start without consent information; the null tells PostInit that there is no
    // consent object to hand over.
    PostInit(nullptr);
}

void AppodealAdsProvider::OnConsentFormLoaded() {
    if (_consentForm) {
        _consentForm->ShowAsDialog();
    }
}

void AppodealAdsProvider::OnConsentFormError(const engine::sdk::ConsentManagerError& /*error*/) {
    // A form that fails ends the consent step the same way as a failed update, so start-up does
    // not hang on it.
    PostInit(nullptr);
}

void AppodealAdsProvider::OnConsentFormOpened() {}

void AppodealAdsProvider::OnConsentFormClosed(const engine::sdk::Consent& consent) {
    // The player's answer arrives with the closing of the form, so the network has not been
    // started from this path before.
    PostInit(&consent);
}

// Every consent path ends here. The consent may be null and is used only during the call.
// Callbacks are registered before Initialize, so notifications sent while the network starts
// already reach this object.
void AppodealAdsProvider::PostInit(const engine::sdk::Consent* consent) {
    AdNetwork& network = AdNetwork::Current();
    network.SetUseSafeArea(true);
    network.DisableLocationPermissionCheck();
    network.SetBannerCallbacks(this);
    network.SetInterstitialCallbacks(this);
    network.SetRewardedVideoCallbacks(this);
    if (consent) {
        network.Initialize(APP_KEY, RegisteredAdTypes, *consent);
    } else {
        // With no consent object, the network is started with a plain false in its place.
        network.Initialize(APP_KEY, RegisteredAdTypes, false);
    }
    // Raised directly after Initialize returns, not from a network callback, so it does not tell
    // subscribers that any ad is loaded yet.
    OnInitializedEvent.Raise(true, std::string_view{});
}

// Queries and show requests -----------------------------------------------------------------

bool AppodealAdsProvider::IsBannerLoaded() {
    return AdNetwork::Current().IsLoaded(AdType::Banner);
}

bool AppodealAdsProvider::CanShowBanner() {
    AdNetwork& network = AdNetwork::Current();
    // A banner already requested blocks another until CloseBanner clears the flag, whatever the
    // network answers.
    if (!network.CanShow(AdType::Banner) || _isBannerShown) {
        return false;
    }
    return network.IsLoaded(AdType::Banner);
}

void AppodealAdsProvider::ShowTopBanner() {
    AdNetwork::Current().Show(AdType::BannerTop);
    // Set by the request itself, not by OnBannerShown, so CanShowBanner turns false at once even
    // if the banner appears later.
    _isBannerShown = true;
}

void AppodealAdsProvider::ShowBottomBanner() {
    AdNetwork::Current().Show(AdType::BannerBottom);
    _isBannerShown = true;
}

void AppodealAdsProvider::CloseBanner() {
    // Hides by the general banner type, so the caller need not remember whether the top or the
    // bottom one was requested.
    AdNetwork::Current().Hide(AdType::Banner);
    _isBannerShown = false;
}

bool AppodealAdsProvider::IsInterstitialLoaded() {
    return AdNetwork::Current().IsLoaded(AdType::Interstitial);
}
bool AppodealAdsProvider::CanShowInterstitial() {
    // The network's answer is enough here; unlike CanShowBanner, no local flag or separate loaded
    // check is added.
    return AdNetwork::Current().CanShow(AdType::Interstitial);
}
void AppodealAdsProvider::ShowInterstitial() {
    AdNetwork::Current().Show(AdType::Interstitial);
}
bool AppodealAdsProvider::IsRewardedVideoLoaded() {
    return AdNetwork::Current().IsLoaded(AdType::RewardedVideo);
}
bool AppodealAdsProvider::CanShowRewardedVideo() {
    return AdNetwork::Current().CanShow(AdType::RewardedVideo);
}
void AppodealAdsProvider::ShowRewardedVideo() {
    // The outcome is not known when this returns; it comes later through OnRewardedVideoClosed.
    AdNetwork::Current().Show(AdType::RewardedVideo);
}

// Notifications -------------------------------------------------------------------------------

void AppodealAdsProvider::OnBannerLoaded(int /*height*/, bool /*isPrecache*/) {
    Log::Message("Appodeal Banner Loaded");
}
void AppodealAdsProvider::OnBannerFailedToLoad() {
    Log::Message("Appodeal Banner Failed To Load");
}
void AppodealAdsProvider::OnBannerShown() {
    Log::Message("Appodeal Banner Shown");
}
void AppodealAdsProvider::OnBannerClicked() {
    Log::Message("Appodeal Banner Clicked");
}
void AppodealAdsProvider::OnBannerExpired() {
    Log::Message("Appodeal Banner Expired");
}

void AppodealAdsProvider::OnInterstitialLoaded(bool /*isPrecache*/) {
    Log::Message("Appodeal onInterstitialLoaded");
}
void AppodealAdsProvider::OnInterstitialFailedToLoad() {
    Log::Message("Appodeal onInterstitialFailedToLoad");
}
void AppodealAdsProvider::OnInterstitialShowFailed() {
    Log::Message("Appodeal onInterstitialShowFailed");
}
void AppodealAdsProvider::OnInterstitialShown() {
    Log::Message("Appodeal onInterstitialShown");
}
void AppodealAdsProvider::OnInterstitialClosed() {
    Log::Message("Appodeal onInterstitialClosed");
}
void AppodealAdsProvider::OnInterstitialClicked() {
    Log::Message("Appodeal onInterstitialClicked");
}
void AppodealAdsProvider::OnInterstitialExpired() {
    Log::Message("Appodeal onInterstitialExpired");
}

void AppodealAdsProvider::OnRewardedVideoLoaded(bool /*isPrecache*/) {
    Log::Message("Appodeal onRewardedVideoLoaded");
}
void AppodealAdsProvider::OnRewardedVideoFailedToLoad() {
    Log::Message("Appodeal onRewardedVideoFailedToLoad");
}
void AppodealAdsProvider::OnRewardedVideoShowFailed() {
    Log::Message("Appodeal onRewardedVideoShowFailed");
}
void AppodealAdsProvider::OnRewardedVideoShown() {
    // Subscribers of OnRewardedVideoShownEvent are not told yet: despite its name, that event
    // waits for the closing.
    Log::Message("Appodeal onRewardedVideoShown");
}

void AppodealAdsProvider::OnRewardedVideoFinished(double /*amount*/, std::string_view /*currencyName*/) {
    // The amount and currency are not used; whether the video was finished reaches the game with
    // the closing.
    Log::Message("Appodeal onRewardedVideoFinished");
}

void AppodealAdsProvider::OnRewardedVideoClosed(bool finished) {
    Log::Message("Appodeal onRewardedVideoClosed");
    // Raised for both outcomes, so a listener waiting for the video to end also hears of one
    // closed early, with false.
    OnRewardedVideoShownEvent.Raise(finished);
}

void AppodealAdsProvider::OnRewardedVideoExpired() {
    Log::Message("Appodeal onRewardedVideoExpired");
}
void AppodealAdsProvider::OnRewardedVideoClicked() {
    Log::Message("Appodeal onRewardedVideoClicked");
}
