#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/CrossContext.h"
#include "services/CrossContextModel.h"
#include "services/IAdsManager.h"
#include "services/IAnalyticsManager.h"

// An ad service whose answers the test sets and whose rewarded video the test closes.
class FakeAdsManager : public IAdsManager {
public:
    bool InterstitialDue = true;
    bool InterstitialLoaded = true;
    bool RewardedVideoDue = true;
    bool RewardedVideoLoaded = true;
    // A loaded ad that still does not start (the screen is taken, the network fails).
    bool InterstitialShowFails = false;
    bool RewardedVideoShowFails = false;
    int InterstitialsShown = 0;
    int RewardedVideosShown = 0;

    // The player closes the running video, after its end or before.
    void CloseRewardedVideo(bool watched) { _rewardedVideoShown.Raise(watched); }
    std::size_t RewardedVideoListeners() const { return _rewardedVideoShown.Count(); }

    void SubscribeOnInitialized(InitializedCallback) override {}
    void UnsubscribeOnInitialized(InitializedCallback) override {}
    void SubscribeOnRewardedVideoShown(RewardedVideoShownCallback callback) override {
        _rewardedVideoShown.Subscribe(callback);
    }
    void UnsubscribeOnRewardedVideoShown(RewardedVideoShownCallback callback) override {
        _rewardedVideoShown.Unsubscribe(callback);
    }
    engine::ScopedConnection ConnectOnRewardedVideoShown(RewardedVideoShownCallback callback) override {
        return _rewardedVideoShown.Connect(callback);
    }
    bool IsInitialized() const override { return true; }
    void Init() override {}
    bool IsBannerLoaded() override { return false; }
    bool CanShowBanner() override { return false; }
    void ShowTopBanner() override {}
    void ShowBottomBanner() override {}
    bool IsInterstitialLoaded() override { return InterstitialLoaded; }
    bool CanShowInterstitial() override { return InterstitialDue; }
    bool ShowInterstitial() override {
        if (!InterstitialLoaded || InterstitialShowFails) {
            return false;
        }
        ++InterstitialsShown;
        return true;
    }
    bool IsRewardedVideoLoaded() override { return RewardedVideoLoaded; }
    bool CanShowRewardedVideo() override { return RewardedVideoDue; }
    bool ShowRewardedVideo() override {
        if (!RewardedVideoLoaded || RewardedVideoShowFails) {
            return false;
        }
        ++RewardedVideosShown;
        return true;
    }
    void Dispose() override {}

private:
    engine::CallbackList<bool> _rewardedVideoShown;
};

// Keeps every event the game reports.
class RecordingAnalyticsManager : public IAnalyticsManager {
public:
    struct Event {
        std::string Id;
        AnalyticsParameterList Parameters;
        std::string Parameter(std::string_view name) const {
            for (const auto& [key, value] : Parameters) {
                if (key == name) {
                    return std::string(value);
                }
            }
            return {};
        }
    };
    std::vector<Event> Events;

    std::vector<Event> EventsNamed(std::string_view id) const {
        std::vector<Event> found;
        for (const Event& event : Events) {
            if (event.Id == id) {
                found.push_back(event);
            }
        }
        return found;
    }

    void SubscribeOnInitialized(InitializedCallback) override {}
    void UnsubscribeOnInitialized(InitializedCallback) override {}
    bool IsInitialized() const override { return true; }
    void Init() override {}
    void LogEvent(std::string_view eventId, AnalyticsParameterList& parameters) override {
        Events.push_back({std::string(eventId), parameters});
    }
    void Dispose() override {}
};

// Puts a fake ad service, a recording analytics service and a fresh ad timing model over the fake
// ads into the shared context. The real services stay alive here until the test ends, since
// listeners made during the context's creation may still point at them.
class FakeSharedServices {
public:
    void Install(CrossContext& shared) {
        _realAds = std::move(shared.AdsManager);
        _realAnalytics = std::move(shared.AnalyticsManager);
        _realModel = std::move(shared.CrossContextModel);
        auto fakeAds = std::make_unique<FakeAdsManager>();
        auto recording = std::make_unique<RecordingAnalyticsManager>();
        ads = fakeAds.get();
        analytics = recording.get();
        shared.AdsManager = std::move(fakeAds);
        shared.AnalyticsManager = std::move(recording);
        shared.CrossContextModel = std::make_unique<CrossContextModel>(*ads);
        adTiming = shared.CrossContextModel.get();
    }

    FakeAdsManager* ads = nullptr;
    RecordingAnalyticsManager* analytics = nullptr;
    CrossContextModel* adTiming = nullptr;

private:
    std::unique_ptr<IAdsManager> _realAds;
    std::unique_ptr<IAnalyticsManager> _realAnalytics;
    std::unique_ptr<CrossContextModel> _realModel;
};
