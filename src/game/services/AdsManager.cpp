/*
 * Stands between the game and its ad providers, passing requests down and events up. The
 * constructor creates the provider, and Init subscribes to it and starts it. Its reports come back
 * through two handlers, which raise the manager's own events. Successful start-ups are counted and
 * announced once the count is complete, while a failure is passed on at once.
 */
#include "services/AdsManager.h"

#include "services/AppodealAdsProvider.h"

namespace {
void DoNothingOnInitialized(bool, std::string_view) {}
void DoNothingOnRewardedVideoShown(bool) {}
} // namespace

AdsManager::AdsManager(engine::World& world) {
    // A list that is never empty can be raised without a check.
    OnInitializedEvent.Subscribe(InitializedCallback::Bind<&DoNothingOnInitialized>());
    OnRewardedVideoShownEvent.Subscribe(RewardedVideoShownCallback::Bind<&DoNothingOnRewardedVideoShown>());
    _providers.push_back(std::make_unique<AppodealAdsProvider>(world));
}

AdsManager::~AdsManager() = default;

void AdsManager::SubscribeOnInitialized(InitializedCallback callback) {
    OnInitializedEvent.Subscribe(callback);
}

void AdsManager::UnsubscribeOnInitialized(InitializedCallback callback) {
    OnInitializedEvent.Unsubscribe(callback);
}

void AdsManager::SubscribeOnRewardedVideoShown(RewardedVideoShownCallback callback) {
    OnRewardedVideoShownEvent.Subscribe(callback);
}

void AdsManager::UnsubscribeOnRewardedVideoShown(RewardedVideoShownCallback callback) {
    OnRewardedVideoShownEvent.Unsubscribe(callback);
}

engine::ScopedConnection AdsManager::ConnectOnRewardedVideoShown(RewardedVideoShownCallback callback) {
    return OnRewardedVideoShownEvent.Connect(callback);
}

void AdsManager::Init() {
    for (const std::unique_ptr<IAdsProvider>& provider : _providers) {
        // Subscribing comes before the provider's Init, so a provider that reports from inside
        // that call is still heard.
        provider->SubscribeOnInitialized(InitializedCallback::Bind<&AdsManager::OnProviderInitialized>(this));
        provider->SubscribeOnRewardedVideoShown(
            RewardedVideoShownCallback::Bind<&AdsManager::OnProviderRewardedVideoShown>(this));
        provider->Init();
    }
}

void AdsManager::OnProviderInitialized(bool success, std::string_view error) {
    if (!success) {
        // A failure is not counted. With two providers, one success and one failure leave the
        // count at 1 of 2, so subscribers hear the failure and no overall success.
        OnInitializedEvent.Raise(false, error);
        return;
    }
    ++_initializedProvidersCount;
    if (_initializedProvidersCount == static_cast<int>(_providers.size())) {
        // Set before the event is raised, so a subscriber that asks IsInitialized from its
        // callback already gets true.
        _isInitialized = true;
        OnInitializedEvent.Raise(true, std::string_view{});
    }
}

void AdsManager::OnProviderRewardedVideoShown(bool watched) {
    OnRewardedVideoShownEvent.Raise(watched);
}

bool AdsManager::IsBannerLoaded() {
    // This call and the ones below go straight to the active provider without looking at
    // _isInitialized, so what happens before start-up has finished is up to the provider.
    return ActiveProvider().IsBannerLoaded();
}
bool AdsManager::CanShowBanner() {
    return ActiveProvider().CanShowBanner();
}
void AdsManager::ShowTopBanner() {
    ActiveProvider().ShowTopBanner();
}
void AdsManager::ShowBottomBanner() {
    ActiveProvider().ShowBottomBanner();
}
bool AdsManager::IsInterstitialLoaded() {
    return ActiveProvider().IsInterstitialLoaded();
}
bool AdsManager::CanShowInterstitial() {
    return ActiveProvider().CanShowInterstitial();
}
bool AdsManager::ShowInterstitial() {
    return ActiveProvider().ShowInterstitial();
}
bool AdsManager::IsRewardedVideoLoaded() {
    return ActiveProvider().IsRewardedVideoLoaded();
}
bool AdsManager::CanShowRewardedVideo() {
    return ActiveProvider().CanShowRewardedVideo();
}
bool AdsManager::ShowRewardedVideo() {
    return ActiveProvider().ShowRewardedVideo();
}

void AdsManager::Dispose() {
    // Only the flag is reset; the providers and the subscriptions stay until the manager is
    // destroyed.
    _isInitialized = false;
}
