#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/sdk/AdListeners.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "engine/sdk/AdNotices.h"
#include "engine/sdk/AdTypes.h"
#include "engine/sdk/Consent.h"

namespace engine {
class Log;
class World;
} // namespace engine

namespace engine::sdk {

class ConsentForm;
class ConsentManager;
class IConsentInfoUpdateListener;

// What the network has on screen, for the desktop build to draw and unattended runs to drive.
struct AdScreenState {
    // AdType::Interstitial, AdType::RewardedVideo, or 0 when no full-screen ad is up.
    int fullScreenType = 0;
    float elapsed = 0.0f;
    float duration = 0.0f;
    // The player may close the full-screen ad now (a rewarded video closed before its end
    // counts as not finished).
    bool canClose = false;
    // AdType::BannerBottom, AdType::BannerTop, or 0 when no banner is up.
    int bannerPosition = 0;
    bool consentDialogShown = false;

    float TimeLeft() const { return duration > elapsed ? duration - elapsed : 0.0f; }
};

// How the network was last initialised.
struct AdInitialization {
    bool initialized = false;
    int adTypes = 0;
    // The consent flag, or whether the passed consent was granted.
    bool consentGiven = false;
    bool withConsentObject = false;
};

// How often the game asked the network about one ad type.
struct AdRequestCounts {
    int isLoaded = 0;
    int canShow = 0;
    int show = 0;
    int hide = 0;
};

// Our stand-in for the advertising mediation SDK, one per world (world.Get<AdNetwork>()). It loads
// each registered ad type after a delay (succeeding at the fill rate), keeps a shown full-screen ad
// up for its time of game time, reloads after a show, and queues every listener notification for
// the next Advance(), which the world's frame loop calls (see SdkDispatcher): listeners hear from
// it on the thread that runs the world, from its frame loop, never inside the call that caused it.
class AdNetwork {
public:
    explicit AdNetwork(World& world);
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // A fresh, uninitialised network: no ads, no listeners, nothing on screen or on its way.
    void Reset(AdNetworkSettings settings = {});
    const AdNetworkSettings& Settings() const { return _settings; }
    void SetPolicy(AdPolicy policy) { _settings.policy = policy; }
    void SetFillRate(double fillRate) { _settings.fillRate = fillRate; }

    // SDK operations used by the game.
    void SetUseSafeArea(bool useSafeArea) { _useSafeArea = useSafeArea; }
    void DisableLocationPermissionCheck() { _checksLocationPermission = false; }
    void SetBannerCallbacks(IBannerAdListener* listener) { _bannerListener = listener; }
    void SetInterstitialCallbacks(IInterstitialAdListener* listener) { _interstitialListener = listener; }
    void SetRewardedVideoCallbacks(IRewardedVideoAdListener* listener) { _rewardedVideoListener = listener; }
    IBannerAdListener* BannerCallbacks() const { return _bannerListener; }
    IInterstitialAdListener* InterstitialCallbacks() const { return _interstitialListener; }
    IRewardedVideoAdListener* RewardedVideoCallbacks() const { return _rewardedVideoListener; }
    void Initialize(std::string_view appKey, int adTypes, bool hasConsent);
    void Initialize(std::string_view appKey, int adTypes, const Consent& consent);
    bool IsLoaded(int adType);
    bool CanShow(int adType);
    // False when the ad cannot be shown now (an interstitial or video not loaded reports its
    // show failure to the listener). A banner asked for before it has loaded appears once it has.
    bool Show(int adType);
    void Hide(int adType);

    // One frame of game time: loads, on-screen timers, the unattended policy, then the due
    // notifications in the order they were raised.
    void Advance(float deltaTime);

    // The player at the screen.
    const AdScreenState& Screen() const { return _screen; }
    void CloseFullScreenAd();
    void Click();
    void AnswerConsentDialog(bool accepted);

    // What the game did, for tools and tests.
    const AdInitialization& LastInitialization() const { return _initialization; }
    AdRequestCounts Requests(int adType) const;
    bool UsesSafeArea() const { return _useSafeArea; }
    bool ChecksLocationPermission() const { return _checksLocationPermission; }

private:
    friend class ConsentManager;
    friend class ConsentForm;

    struct PendingNotice {
        AdNotice notice;
        float delay;
        bool cancelled;
    };
    // One ad type's cache: loading, loaded, or waiting to retry.
    struct AdSlot {
        bool registered = false;
        bool loaded = false;
        bool loading = false;
        float untilLoaded = 0.0f;
        float loadedFor = 0.0f;
    };
    struct SlotNotices {
        AdNotice loaded, failedToLoad, expired;
    };

    void Raise(AdNotice notice, float delay = 0.0f);
    void DeliverDue();
    // A banner, interstitial or video notice goes to the listener of its kind registered now; a
    // consent notice to its target.
    template <typename N> void Deliver(const N& notice) {
        if (auto* listener = RegisteredListener<typename N::Listener>()) {
            notice.To(*listener, _settings);
        }
    }
    void Deliver(const notice::ConsentInfoUpdated& notice);
    void Deliver(const notice::ConsentInfoUpdateFailed& notice);
    void Deliver(const notice::ConsentFormLoaded& notice);
    void Deliver(const notice::ConsentFormError& notice);
    void Deliver(const notice::ConsentFormOpened& notice);
    void Deliver(const notice::ConsentFormClosed& notice);
    template <typename L> L* RegisteredListener() const {
        if constexpr (std::is_same_v<L, IBannerAdListener>) {
            return _bannerListener;
        } else if constexpr (std::is_same_v<L, IInterstitialAdListener>) {
            return _interstitialListener;
        } else {
            static_assert(std::is_same_v<L, IRewardedVideoAdListener>);
            return _rewardedVideoListener;
        }
    }
    // Drops the notices still on their way to `target` (a consent listener or form).
    template <typename T> void CancelNoticesTo(const T* target) {
        for (PendingNotice& pending : _pending) {
            std::visit(
                [&](const auto& notice) {
                    if constexpr (requires { notice.target; }) {
                        if constexpr (std::is_convertible_v<decltype(notice.target), const T*>) {
                            pending.cancelled |= notice.target == target;
                        }
                    }
                },
                pending.notice);
        }
    }
    void StartLoading(AdSlot& slot, float delay);
    void AdvanceSlot(AdSlot& slot, float deltaTime, const SlotNotices& notices);
    void AdvanceFullScreen(float deltaTime);
    void AdvanceConsentDialog();
    void CloseFullScreen(bool finished);
    void ShowWaitingBanner();
    bool ShowFullScreen(int adType);
    bool DrawFill();
    AdSlot* SlotFor(int adType);
    AdRequestCounts& CountsFor(int adType);

    World& _world;
    Log& _log;
    AdNetworkSettings _settings;
    std::minstd_rand _fillRandom{1};
    bool _useSafeArea = false;
    bool _checksLocationPermission = true;
    IBannerAdListener* _bannerListener = nullptr;
    IInterstitialAdListener* _interstitialListener = nullptr;
    IRewardedVideoAdListener* _rewardedVideoListener = nullptr;
    AdInitialization _initialization;
    AdSlot _interstitial;
    AdSlot _banner;
    AdSlot _rewardedVideo;
    int _wantedBannerPosition = 0;
    AdScreenState _screen;
    float _closableAfter = 0.0f;
    ConsentForm* _consentDialog = nullptr;
    std::vector<PendingNotice> _pending;
    std::map<int, AdRequestCounts> _requests;
};

} // namespace engine::sdk
