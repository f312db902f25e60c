/*
 * Runs the ad network's start-up behind a consent step and then forwards show requests and queries
 * to it. Init asks for the consent state; the consent callbacks lead, directly or by way of a
 * form, to PostInit, which registers this object as listener and initialises the network. After
 * that the ad callbacks write to the log, and the closing of a rewarded video is also raised to
 * subscribers. A failure in the consent step does not stop the start-up: it goes on without a
 * consent object.
 */
#include "services/AppodealAdsProvider.h"

#include "BuildInfo.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/ConsentManager.h"

using engine::sdk::AdNetwork;
namespace AdType = engine::sdk::AdType;
using engine::sdk::ConsentManager;

// The same key is used for the consent request and for initialising the network.
const std::string_view AppodealAdsProvider::APP_KEY = TIMBER_ADS_APP_KEY;

namespace {
// Interstitial, banner and rewarded video, registered together.
constexpr int RegisteredAdTypes = AdType::Interstitial | AdType::Banner | AdType::RewardedVideo;
// Pins the combined mask, so a change to the SDK's flag values that alters it stops the build.
static_assert(RegisteredAdTypes == 135);
} // namespace

// Only looks up the services and prepares the event lists; nothing is asked of the SDK before
// Init. The references are used again in the destructor, so the world's services must outlive this
// object.
AppodealAdsProvider::AppodealAdsProvider(engine::World& world)
    : _network(world.Get<AdNetwork>()), _consentManager(world.Get<ConsentManager>()),
      _log(world.Get<engine::Log>()) {
    OnInitializedEvent.Subscribe(InitializedCallback::Bind<&AppodealAdsProvider::DoNothingOnInitialized>());
    OnRewardedVideoShownEvent.Subscribe(
        RewardedVideoShownCallback::Bind<&AppodealAdsProvider::DoNothingOnRewardedVideoShown>());
}

AppodealAdsProvider::~AppodealAdsProvider() {
    // The SDK outlives us: it must not call back into a provider that is gone.
    _consentManager.Forget(this);
    // Each slot is cleared only while it still holds this object, so a listener registered later
    // by someone else stays in place.
    if (_network.BannerCallbacks() == this) {
        _network.SetBannerCallbacks(nullptr);
    }
    if (_network.InterstitialCallbacks() == this) {
        _network.SetInterstitialCallbacks(nullptr);
    }
    if (_network.RewardedVideoCallbacks() == this) {
        _network.SetRewardedVideoCallbacks(nullptr);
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

// Starts the consent request and nothing more; subscribers hear of completion from PostInit.
void AppodealAdsProvider::Init() {
    _consentManager.RequestConsentInfoUpdate(APP_KEY, this);
}

// Start-up with consent ----------------------------------------------------------------------

void AppodealAdsProvider::OnConsentInfoUpdated(const engine::sdk::Consent& consent) {
    // When no dialog is needed, the consent just received is enough and the form is skipped.
    if (!_consentManager.ShouldShowConsentDialog()) {
        PostInit(&consent);
        return;
    }
    // The form is kept once made, so a further update that asks for a dialog does not create a
    // second one.
    if (_consentForm) {
        return;
    }
    // Stored before Load is called, because OnConsentFormLoaded shows the form through this member
    // and does nothing while it is null.
    _consentForm = std::make_unique<engine::sdk::ConsentForm>(_network, this);
    _consentForm->Load();
}

// A failed update carries no consent, so start-up continues with null; OnConsentFormError does the
// same.
void AppodealAdsProvider::OnFailedToUpdateConsentInfo(const engine::sdk::ConsentManagerError& /*error*/) {
    PostInit(nullptr);
}

void AppodealAdsProvider::OnConsentFormLoaded() {
    if (_consentForm) {
        _consentForm->ShowAsDialog();
    }
}

void AppodealAdsProvider::OnConsentFormError(const engine::sdk::ConsentManagerError& /*error*/) {
    PostInit(nullptr);
}

void AppodealAdsProvider::OnConsentFormOpened() {}

void AppodealAdsProvider::OnConsentFormClosed(const engine::sdk::Consent& consent) {
    PostInit(&consent);
}

// The common end of the consent paths: no dialog needed, update failed, form failed or form
// closed. The pointer is read only during the call, and null means no consent object was obtained.
void AppodealAdsProvider::PostInit(const engine::sdk::Consent* consent) {
    _network.SetUseSafeArea(true);
    _network.DisableLocationPermissionCheck();
    // Listeners are registered before Initialize so that events raised during initialisation
    // already have a receiver.
    _network.SetBannerCallbacks(this);
    _network.SetInterstitialCallbacks(this);
    _network.SetRewardedVideoCallbacks(this);
    if (consent) {
        _network.Initialize(APP_KEY, RegisteredAdTypes, *consent);
    } else {
        // Without a consent object the network is told false in its place.
        _network.Initialize(APP_KEY, RegisteredAdTypes, false);
    }
    // Raised as soon as the Initialize call returns, without waiting for an ad to load; readiness
    // is asked for separately with the IsLoaded queries.
    OnInitializedEvent.Raise(true, std::string_view{});
}

// Queries and show requests -----------------------------------------------------------------

bool AppodealAdsProvider::IsBannerLoaded() {
    return _network.IsLoaded(AdType::Banner);
}

bool AppodealAdsProvider::CanShowBanner() {
    // A banner already requested blocks another until CloseBanner clears the flag, even if the
    // network has one loaded.
    if (!_network.CanShow(AdType::Banner) || _isBannerShown) {
        return false;
    }
    return _network.IsLoaded(AdType::Banner);
}

void AppodealAdsProvider::ShowTopBanner() {
    // Position is chosen by the type passed to Show, while loading, querying and hiding use the
    // plain Banner type for both positions.
    _network.Show(AdType::BannerTop);
    _isBannerShown = true;
}

void AppodealAdsProvider::ShowBottomBanner() {
    _network.Show(AdType::BannerBottom);
    _isBannerShown = true;
}

void AppodealAdsProvider::CloseBanner() {
    _network.Hide(AdType::Banner);
    _isBannerShown = false;
}

bool AppodealAdsProvider::IsInterstitialLoaded() {
    return _network.IsLoaded(AdType::Interstitial);
}
bool AppodealAdsProvider::CanShowInterstitial() {
    return _network.CanShow(AdType::Interstitial);
}
// Returns the network's answer to the request; later interstitial events are only logged.
bool AppodealAdsProvider::ShowInterstitial() {
    return _network.Show(AdType::Interstitial);
}
bool AppodealAdsProvider::IsRewardedVideoLoaded() {
    return _network.IsLoaded(AdType::RewardedVideo);
}
bool AppodealAdsProvider::CanShowRewardedVideo() {
    return _network.CanShow(AdType::RewardedVideo);
}
// The return value concerns the request alone. How the viewing ended arrives later through
// OnRewardedVideoClosed.
bool AppodealAdsProvider::ShowRewardedVideo() {
    return _network.Show(AdType::RewardedVideo);
}

// Notifications -------------------------------------------------------------------------------

void AppodealAdsProvider::OnBannerLoaded(int /*height*/, bool /*isPrecache*/) {
    // Banner events do not touch _isBannerShown, which follows the show and close calls instead.
    _log.Message("Appodeal Banner Loaded");
}
void AppodealAdsProvider::OnBannerFailedToLoad() {
    _log.Message("Appodeal Banner Failed To Load");
}
void AppodealAdsProvider::OnBannerShown() {
    _log.Message("Appodeal Banner Shown");
}
void AppodealAdsProvider::OnBannerClicked() {
    _log.Message("Appodeal Banner Clicked");
}
void AppodealAdsProvider::OnBannerExpired() {
    _log.Message("Appodeal Banner Expired");
}

void AppodealAdsProvider::OnInterstitialLoaded(bool /*isPrecache*/) {
    _log.Message("Appodeal onInterstitialLoaded");
}
void AppodealAdsProvider::OnInterstitialFailedToLoad() {
    _log.Message("Appodeal onInterstitialFailedToLoad");
}
void AppodealAdsProvider::OnInterstitialShowFailed() {
    _log.Message("Appodeal onInterstitialShowFailed");
}
void AppodealAdsProvider::OnInterstitialShown() {
    _log.Message("Appodeal onInterstitialShown");
}
void AppodealAdsProvider::OnInterstitialClosed() {
    _log.Message("Appodeal onInterstitialClosed");
}
void AppodealAdsProvider::OnInterstitialClicked() {
    _log.Message("Appodeal onInterstitialClicked");
}
void AppodealAdsProvider::OnInterstitialExpired() {
    _log.Message("Appodeal onInterstitialExpired");
}

void AppodealAdsProvider::OnRewardedVideoLoaded(bool /*isPrecache*/) {
    _log.Message("Appodeal onRewardedVideoLoaded");
}
void AppodealAdsProvider::OnRewardedVideoFailedToLoad() {
    _log.Message("Appodeal onRewardedVideoFailedToLoad");
}
void AppodealAdsProvider::OnRewardedVideoShowFailed() {
    _log.Message("Appodeal onRewardedVideoShowFailed");
}
// Despite the similar name, this does not raise OnRewardedVideoShownEvent; that waits until the
// video is closed.
void AppodealAdsProvider::OnRewardedVideoShown() {
    _log.Message("Appodeal onRewardedVideoShown");
}

// The amount and currency are ignored, and subscribers are told nothing yet.
void AppodealAdsProvider::OnRewardedVideoFinished(double /*amount*/, std::string_view /*currencyName*/) {
    _log.Message("Appodeal onRewardedVideoFinished");
}

void AppodealAdsProvider::OnRewardedVideoClosed(bool finished) {
    _log.Message("Appodeal onRewardedVideoClosed");
    // Raised for either value of the flag, so subscribers must check it before granting anything:
    // false arrives here too.
    OnRewardedVideoShownEvent.Raise(finished);
}

void AppodealAdsProvider::OnRewardedVideoExpired() {
    _log.Message("Appodeal onRewardedVideoExpired");
}
void AppodealAdsProvider::OnRewardedVideoClicked() {
    _log.Message("Appodeal onRewardedVideoClicked");
}
