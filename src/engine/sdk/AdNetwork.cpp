#include "engine/sdk/AdNetwork.h"

#include <algorithm>

#include "engine/core/UniformDraws.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/sdk/ConsentForm.h"
#include "engine/sdk/ConsentManager.h"

namespace engine::sdk {

namespace {
bool IsValidAppKey(std::string_view key) {
    return key.size() == 48 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool IsBannerType(int adType) {
    return adType == AdType::Banner || adType == AdType::BannerBottom || adType == AdType::BannerTop;
}
} // namespace

AdNetwork::AdNetwork(World& world) : _world(world), _log(world.Get<Log>()) {
    Reset();
}

void AdNetwork::Reset(AdNetworkSettings settings) {
    _settings = std::move(settings);
    _fillRandom.seed(_settings.fillSeed);
    _useSafeArea = false;
    _checksLocationPermission = true;
    _bannerListener = nullptr;
    _interstitialListener = nullptr;
    _rewardedVideoListener = nullptr;
    _initialization = {};
    _interstitial = {};
    _banner = {};
    _rewardedVideo = {};
    _wantedBannerPosition = 0;
    _screen = {};
    _closableAfter = 0.0f;
    _consentDialog = nullptr;
    _pending.clear();
    _pending.reserve(32);
    _requests.clear();
}

// Initialisation -------------------------------------------------------------------------------

void AdNetwork::Initialize(std::string_view appKey, int adTypes, bool hasConsent) {
    if (!IsValidAppKey(appKey)) {
        _log.Error(
            "Ad network: the application key is not 48 lowercase hexadecimal digits; no ads will load");
        _initialization = {};
        return;
    }
    _initialization = {true, adTypes, hasConsent, false};
    _interstitial.registered = (adTypes & AdType::Interstitial) == AdType::Interstitial;
    _banner.registered = (adTypes & (AdType::Banner | AdType::BannerBottom | AdType::BannerTop)) != 0;
    _rewardedVideo.registered = (adTypes & AdType::RewardedVideo) != 0;
    for (AdSlot* slot : {&_interstitial, &_banner, &_rewardedVideo}) {
        if (slot->registered && !slot->loaded && !slot->loading) {
            StartLoading(*slot, _settings.loadDelay);
        }
    }
}

void AdNetwork::Initialize(std::string_view appKey, int adTypes, const Consent& consent) {
    Initialize(appKey, adTypes, consent.IsGranted());
    _initialization.withConsentObject = _initialization.initialized;
}

// Queries and requests -------------------------------------------------------------------------

bool AdNetwork::IsLoaded(int adType) {
    ++CountsFor(adType).isLoaded;
    const AdSlot* slot = SlotFor(adType);
    return _initialization.initialized && slot && slot->loaded;
}

bool AdNetwork::CanShow(int adType) {
    ++CountsFor(adType).canShow;
    const AdSlot* slot = SlotFor(adType);
    if (!_initialization.initialized || !slot || !slot->registered) {
        return false;
    }
    // One full-screen ad at a time.
    return IsBannerType(adType) || _screen.fullScreenType == 0;
}

bool AdNetwork::Show(int adType) {
    ++CountsFor(adType).show;
    const AdSlot* slot = SlotFor(adType);
    if (!_initialization.initialized || !slot || !slot->registered) {
        return false;
    }
    if (IsBannerType(adType)) {
        _wantedBannerPosition = adType == AdType::BannerTop ? AdType::BannerTop : AdType::BannerBottom;
        ShowWaitingBanner();
        return true;
    }
    return ShowFullScreen(adType);
}

void AdNetwork::Hide(int adType) {
    ++CountsFor(adType).hide;
    if (IsBannerType(adType)) {
        _wantedBannerPosition = 0;
        _screen.bannerPosition = 0;
    }
}

bool AdNetwork::ShowFullScreen(int adType) {
    const bool isVideo = adType == AdType::RewardedVideo;
    AdSlot& slot = isVideo ? _rewardedVideo : _interstitial;
    if (!slot.loaded || _screen.fullScreenType != 0) {
        Raise(isVideo ? Notice::RewardedVideoShowFailed : Notice::InterstitialShowFailed);
        return false;
    }
    slot.loaded = false;
    _screen.fullScreenType = adType;
    _screen.elapsed = 0.0f;
    _screen.duration = isVideo ? _settings.rewardedVideoLength : _settings.interstitialDuration;
    _closableAfter = isVideo ? _settings.rewardedVideoClosableAfter : _settings.interstitialClosableAfter;
    _screen.canClose = _closableAfter <= 0.0f;
    Raise(isVideo ? Notice::RewardedVideoShown : Notice::InterstitialShown);
    return true;
}

void AdNetwork::ShowWaitingBanner() {
    if (_wantedBannerPosition != 0 && _banner.loaded && _screen.bannerPosition != _wantedBannerPosition) {
        _screen.bannerPosition = _wantedBannerPosition;
        Raise(Notice::BannerShown);
    }
}

// The player at the screen ---------------------------------------------------------------------

void AdNetwork::CloseFullScreenAd() {
    if (_screen.fullScreenType != 0 && _screen.canClose) {
        CloseFullScreen(_screen.elapsed >= _screen.duration);
    }
}

void AdNetwork::Click() {
    if (_screen.fullScreenType == AdType::Interstitial) {
        Raise(Notice::InterstitialClicked);
    } else if (_screen.fullScreenType == AdType::RewardedVideo) {
        Raise(Notice::RewardedVideoClicked);
    } else if (_screen.bannerPosition != 0) {
        Raise(Notice::BannerClicked);
    }
}

void AdNetwork::AnswerConsentDialog(bool accepted) {
    ConsentForm* form = _consentDialog;
    if (form == nullptr) {
        return;
    }
    _consentDialog = nullptr;
    _screen.consentDialogShown = false;
    _world.Get<ConsentManager>().Remember(accepted);
    Raise(Notice::ConsentFormClosed, accepted, form);
}

// Time -----------------------------------------------------------------------------------------

void AdNetwork::Advance(float deltaTime) {
    for (PendingNotice& notice : _pending) {
        notice.delay -= deltaTime;
    }
    AdvanceSlot(_interstitial, deltaTime,
                {Notice::InterstitialLoaded, Notice::InterstitialFailedToLoad, Notice::InterstitialExpired});
    AdvanceSlot(_banner, deltaTime,
                {Notice::BannerLoaded, Notice::BannerFailedToLoad, Notice::BannerExpired});
    AdvanceSlot(
        _rewardedVideo, deltaTime,
        {Notice::RewardedVideoLoaded, Notice::RewardedVideoFailedToLoad, Notice::RewardedVideoExpired});
    ShowWaitingBanner();
    AdvanceFullScreen(deltaTime);
    AdvanceConsentDialog();
    DeliverDue();
}

void AdNetwork::StartLoading(AdSlot& slot, float delay) {
    slot.loaded = false;
    slot.loading = true;
    slot.untilLoaded = delay;
}

void AdNetwork::AdvanceSlot(AdSlot& slot, float deltaTime, SlotNotices notices) {
    if (!_initialization.initialized || !slot.registered) {
        return;
    }
    if (slot.loading) {
        slot.untilLoaded -= deltaTime;
        if (slot.untilLoaded > 0.0f) {
            return;
        }
        slot.loading = false;
        if (DrawFill()) {
            slot.loaded = true;
            slot.loadedFor = 0.0f;
            Raise(notices.loaded);
        } else {
            Raise(notices.failedToLoad);
            StartLoading(slot, _settings.retryDelay);
        }
        return;
    }
    // A banner on screen refreshes itself and never expires.
    const bool onScreen = &slot == &_banner && _screen.bannerPosition != 0;
    if (slot.loaded && _settings.expiryTime > 0.0f && !onScreen) {
        slot.loadedFor += deltaTime;
        if (slot.loadedFor >= _settings.expiryTime) {
            Raise(notices.expired);
            StartLoading(slot, _settings.loadDelay);
        }
    }
}

void AdNetwork::AdvanceFullScreen(float deltaTime) {
    if (_screen.fullScreenType == 0) {
        return;
    }
    _screen.elapsed += deltaTime;
    _screen.canClose = _screen.elapsed >= _closableAfter;
    if (_screen.elapsed >= _screen.duration) {
        CloseFullScreen(true);
    } else if (_settings.policy == AdPolicy::Skip && _screen.canClose) {
        CloseFullScreen(false);
    }
}

void AdNetwork::CloseFullScreen(bool finished) {
    const int adType = _screen.fullScreenType;
    _screen.fullScreenType = 0;
    _screen.elapsed = 0.0f;
    _screen.duration = 0.0f;
    _screen.canClose = false;
    if (adType == AdType::RewardedVideo) {
        if (finished) {
            Raise(Notice::RewardedVideoFinished);
        }
        Raise(Notice::RewardedVideoClosed, finished);
        StartLoading(_rewardedVideo, _settings.loadDelay);
    } else {
        Raise(Notice::InterstitialClosed);
        StartLoading(_interstitial, _settings.loadDelay);
    }
}

void AdNetwork::AdvanceConsentDialog() {
    if (_consentDialog != nullptr && _settings.autoConsentAnswer) {
        AnswerConsentDialog(*_settings.autoConsentAnswer);
    }
}

bool AdNetwork::DrawFill() {
    const double rate = _settings.policy == AdPolicy::None ? 0.0 : _settings.fillRate;
    if (rate >= 1.0) {
        return true;
    }
    if (rate <= 0.0) {
        return false;
    }
    return UniformUnitDouble(_fillRandom) < rate;
}

// Notifications --------------------------------------------------------------------------------

void AdNetwork::Raise(Notice notice, bool flag, void* target, float delay) {
    _pending.push_back({notice, delay, flag, target, false});
}

void AdNetwork::CancelNotices(const void* target) {
    for (PendingNotice& notice : _pending) {
        if (notice.target == target) {
            notice.cancelled = true;
        }
    }
}

void AdNetwork::DeliverDue() {
    // By position: a listener may raise further notices (delivered in this pass when due) or
    // cancel some (dropped when reached).
    for (std::size_t i = 0; i < _pending.size();) {
        if (!_pending[i].cancelled && _pending[i].delay > 0.0f) {
            ++i;
            continue;
        }
        const PendingNotice notice = _pending[i];
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        if (!notice.cancelled) {
            Deliver(notice);
        }
    }
}

void AdNetwork::Deliver(const PendingNotice& notice) {
    auto* consentListener = static_cast<IConsentInfoUpdateListener*>(notice.target);
    auto* form = static_cast<ConsentForm*>(notice.target);
    IBannerAdListener* banner = _bannerListener;
    IInterstitialAdListener* interstitial = _interstitialListener;
    IRewardedVideoAdListener* video = _rewardedVideoListener;
    switch (notice.notice) {
    case Notice::BannerLoaded:
        if (banner)
            banner->OnBannerLoaded(_settings.bannerHeight, false);
        break;
    case Notice::BannerFailedToLoad:
        if (banner)
            banner->OnBannerFailedToLoad();
        break;
    case Notice::BannerShown:
        if (banner)
            banner->OnBannerShown();
        break;
    case Notice::BannerClicked:
        if (banner)
            banner->OnBannerClicked();
        break;
    case Notice::BannerExpired:
        if (banner)
            banner->OnBannerExpired();
        break;
    case Notice::InterstitialLoaded:
        if (interstitial)
            interstitial->OnInterstitialLoaded(false);
        break;
    case Notice::InterstitialFailedToLoad:
        if (interstitial)
            interstitial->OnInterstitialFailedToLoad();
        break;
    case Notice::InterstitialShowFailed:
        if (interstitial)
            interstitial->OnInterstitialShowFailed();
        break;
    case Notice::InterstitialShown:
        if (interstitial)
            interstitial->OnInterstitialShown();
        break;
    case Notice::InterstitialClosed:
        if (interstitial)
            interstitial->OnInterstitialClosed();
        break;
    case Notice::InterstitialClicked:
        if (interstitial)
            interstitial->OnInterstitialClicked();
        break;
    case Notice::InterstitialExpired:
        if (interstitial)
            interstitial->OnInterstitialExpired();
        break;
    case Notice::RewardedVideoLoaded:
        if (video)
            video->OnRewardedVideoLoaded(false);
        break;
    case Notice::RewardedVideoFailedToLoad:
        if (video)
            video->OnRewardedVideoFailedToLoad();
        break;
    case Notice::RewardedVideoShowFailed:
        if (video)
            video->OnRewardedVideoShowFailed();
        break;
    case Notice::RewardedVideoShown:
        if (video)
            video->OnRewardedVideoShown();
        break;
    case Notice::RewardedVideoFinished:
        if (video)
            video->OnRewardedVideoFinished(_settings.rewardAmount, _settings.rewardCurrency);
        break;
    case Notice::RewardedVideoClosed:
        if (video)
            video->OnRewardedVideoClosed(notice.flag);
        break;
    case Notice::RewardedVideoExpired:
        if (video)
            video->OnRewardedVideoExpired();
        break;
    case Notice::RewardedVideoClicked:
        if (video)
            video->OnRewardedVideoClicked();
        break;
    case Notice::ConsentInfoUpdated:
        consentListener->OnConsentInfoUpdated(_world.Get<ConsentManager>().CurrentConsent());
        break;
    case Notice::ConsentInfoUpdateFailed:
        consentListener->OnFailedToUpdateConsentInfo({1, "The consent information could not be updated"});
        break;
    case Notice::ConsentFormLoaded:
        form->_loaded = true;
        form->_listener->OnConsentFormLoaded();
        break;
    case Notice::ConsentFormError:
        form->_listener->OnConsentFormError({2, "The consent form could not be loaded"});
        break;
    case Notice::ConsentFormOpened:
        form->_listener->OnConsentFormOpened();
        break;
    case Notice::ConsentFormClosed:
        form->_listener->OnConsentFormClosed(
            Consent(notice.flag ? Consent::Status::Personalized : Consent::Status::NonPersonalized));
        break;
    }
}

// Bookkeeping ----------------------------------------------------------------------------------

AdNetwork::AdSlot* AdNetwork::SlotFor(int adType) {
    if (adType == AdType::Interstitial) {
        return &_interstitial;
    }
    if (IsBannerType(adType)) {
        return &_banner;
    }
    if (adType == AdType::RewardedVideo) {
        return &_rewardedVideo;
    }
    return nullptr;
}

AdRequestCounts& AdNetwork::CountsFor(int adType) {
    return _requests[adType];
}

AdRequestCounts AdNetwork::Requests(int adType) const {
    auto it = _requests.find(adType);
    return it == _requests.end() ? AdRequestCounts{} : it->second;
}

} // namespace engine::sdk
