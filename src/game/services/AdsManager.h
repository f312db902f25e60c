/*
 * Declares an ad service that owns its providers, sends calls to the one at the active index and
 * relays their events through its own two lists. Construction already makes that index usable, and
 * Init starts the providers. A subscriber that must hear the start-up result has to be in place
 * before Init; a later one can ask IsInitialized.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "services/IAdsManager.h"
#include "services/IAdsProvider.h"

namespace engine {
class World;
}

// The ad service: forwards every query and show request to the active provider and reports
// itself initialised once every provider has finished its start-up. Its providers work with the
// ad SDK of `world`.
class AdsManager : public IAdsManager {
public:
    explicit AdsManager(engine::World& world);
    ~AdsManager() override;

    void SubscribeOnInitialized(InitializedCallback callback) override;
    void UnsubscribeOnInitialized(InitializedCallback callback) override;
    void SubscribeOnRewardedVideoShown(RewardedVideoShownCallback callback) override;
    void UnsubscribeOnRewardedVideoShown(RewardedVideoShownCallback callback) override;
    engine::ScopedConnection ConnectOnRewardedVideoShown(RewardedVideoShownCallback callback) override;
    bool IsInitialized() const override { return _isInitialized; }
    void Init() override;
    bool IsBannerLoaded() override;
    bool CanShowBanner() override;
    void ShowTopBanner() override;
    void ShowBottomBanner() override;
    bool IsInterstitialLoaded() override;
    bool CanShowInterstitial() override;
    bool ShowInterstitial() override;
    bool IsRewardedVideoLoaded() override;
    bool CanShowRewardedVideo() override;
    bool ShowRewardedVideo() override;
    void Dispose() override;

private:
    // There is no range check: the index has to stay inside _providers, where the constructor puts
    // the entry for index 0.
    IAdsProvider& ActiveProvider() const {
        return *_providers[static_cast<std::size_t>(_activeProviderIndex)];
    }
    // Init hands the providers callbacks bound to this object, so it has to outlive their reports.
    void OnProviderInitialized(bool success, std::string_view error);
    void OnProviderRewardedVideoShown(bool watched);

    engine::CallbackList<bool, std::string_view> OnInitializedEvent;
    engine::CallbackList<bool> OnRewardedVideoShownEvent;
    bool _isInitialized = false;
    // Declared after the event lists and therefore destroyed before them, so the lists still exist
    // while the providers are torn down.
    std::vector<std::unique_ptr<IAdsProvider>> _providers;
    int _activeProviderIndex = 0;
    // Counts successes only, and is compared with the size of _providers.
    int _initializedProvidersCount = 0;
};
