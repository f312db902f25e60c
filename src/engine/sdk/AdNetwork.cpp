/*
 * Plays the part of an ad network inside the process: loads are countdowns, a seeded draw decides
 * whether each one yields an ad, and a screen record holds what the player would see. Nothing
 * moves until Initialize has accepted a key and registered slots; after that Advance drives
 * loading, expiry, showing and closing. State changes happen at once, but word of them goes
 * through a queue of notices that Advance empties last. Requests are also tallied by ad type,
 * whether or not they succeed.
 */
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

// Compares whole values where Initialize tests bits, so callers pass one type here, not a mask of
// several.
bool IsBannerType(int adType) {
    return adType == AdType::Banner || adType == AdType::BannerBottom || adType == AdType::BannerTop;
}
} // namespace

AdNetwork::AdNetwork(World& world) : _world(world), _log(world.Get<Log>()) {
    Reset();
}

void AdNetwork::Reset(AdNetworkSettings settings) {
    _settings = std::move(settings);
    // Seeding on each reset makes the run of filled and failed loads repeatable for the same
    // settings and the same order of loads.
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
    // Undelivered notices are dropped unheard. The reserve only spares early reallocations; the
    // queue may grow past it.
    _pending.clear();
    _pending.reserve(32);
    _requests.clear();
}

// Initialisation -------------------------------------------------------------------------------

void AdNetwork::Initialize(std::string_view appKey, int adTypes, bool hasConsent) {
    if (!IsValidAppKey(appKey)) {
        _log.Error(
            "Ad network: the application key is not 48 lowercase hexadecimal digits; no ads will load");
        // A rejected key also undoes an earlier successful call: the slots keep their state, but
        // AdvanceSlot stands still and nothing can be shown until a valid key arrives.
        _initialization = {};
        return;
    }
    // Overwrites the whole record, which is why the Consent overload sets its own flag only after
    // this call.
    _initialization = {true, adTypes, hasConsent, false};
    _interstitial.registered = (adTypes & AdType::Interstitial) == AdType::Interstitial;
    _banner.registered = (adTypes & (AdType::Banner | AdType::BannerBottom | AdType::BannerTop)) != 0;
    _rewardedVideo.registered = (adTypes & AdType::RewardedVideo) != 0;
    for (AdSlot* slot : {&_interstitial, &_banner, &_rewardedVideo}) {
        // Initialising again neither restarts a load under way nor throws away an ad already
        // loaded.
        if (slot->registered && !slot->loaded && !slot->loading) {
            StartLoading(*slot, _settings.loadDelay);
        }
    }
}

void AdNetwork::Initialize(std::string_view appKey, int adTypes, const Consent& consent) {
    Initialize(appKey, adTypes, consent.IsGranted());
    // Copies the outcome instead of setting true, so the flag stays false when the key was
    // rejected.
    _initialization.withConsentObject = _initialization.initialized;
}

// Queries and requests -------------------------------------------------------------------------

bool AdNetwork::IsLoaded(int adType) {
    ++CountsFor(adType).isLoaded;
    const AdSlot* slot = SlotFor(adType);
    return _initialization.initialized && slot && slot->loaded;
}

// Doesn't ask whether an ad is loaded: a true answer for a full-screen type can still be followed
// by a failed Show.
bool AdNetwork::CanShow(int adType) {
    ++CountsFor(adType).canShow;
    const AdSlot* slot = SlotFor(adType);
    if (!_initialization.initialized || !slot || !slot->registered) {
        return false;
    }
    // One full-screen ad at a time.
    return IsBannerType(adType) || _screen.fullScreenType == 0;
}

// For a banner, true means the wish was accepted, not that one is visible: if none is loaded, the
// wanted position is kept and Advance shows the banner once it loads. A full-screen ad appears now
// or fails.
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
        // The wish must go along with the banner itself, or the next Advance would put it straight
        // back. The loaded banner is kept, and its expiry clock runs again while it is hidden.
        _wantedBannerPosition = 0;
        _screen.bannerPosition = 0;
    }
}

bool AdNetwork::ShowFullScreen(int adType) {
    const bool isVideo = adType == AdType::RewardedVideo;
    AdSlot& slot = isVideo ? _rewardedVideo : _interstitial;
    if (!slot.loaded || _screen.fullScreenType != 0) {
        // Failure is reported twice, by the return value now and by a notice at the next delivery.
        Raise(isVideo ? AdNotice(notice::RewardedVideoShowFailed{})
                      : AdNotice(notice::InterstitialShowFailed{}));
        return false;
    }
    // The ad is used up by showing it; CloseFullScreen starts loading its successor.
    slot.loaded = false;
    _screen.fullScreenType = adType;
    _screen.elapsed = 0.0f;
    _screen.duration = isVideo ? _settings.rewardedVideoLength : _settings.interstitialDuration;
    _closableAfter = isVideo ? _settings.rewardedVideoClosableAfter : _settings.interstitialClosableAfter;
    _screen.canClose = _closableAfter <= 0.0f;
    Raise(isVideo ? AdNotice(notice::RewardedVideoShown{}) : AdNotice(notice::InterstitialShown{}));
    return true;
}

void AdNetwork::ShowWaitingBanner() {
    // Comparing positions keeps BannerShown from being raised on every Advance; moving a visible
    // banner from bottom to top does raise it again.
    if (_wantedBannerPosition != 0 && _banner.loaded && _screen.bannerPosition != _wantedBannerPosition) {
        _screen.bannerPosition = _wantedBannerPosition;
        Raise(notice::BannerShown{});
    }
}

// The player at the screen ---------------------------------------------------------------------

void AdNetwork::CloseFullScreenAd() {
    if (_screen.fullScreenType != 0 && _screen.canClose) {
        // AdvanceFullScreen closes an ad as soon as it reaches its duration, so a close from here
        // counts as finished only when the duration is zero or less.
        CloseFullScreen(_screen.elapsed >= _screen.duration);
    }
}

void AdNetwork::Click() {
    if (_screen.fullScreenType == AdType::Interstitial) {
        Raise(notice::InterstitialClicked{});
    } else if (_screen.fullScreenType == AdType::RewardedVideo) {
        Raise(notice::RewardedVideoClicked{});
    } else if (_screen.bannerPosition != 0) {
        Raise(notice::BannerClicked{});
    }
}

void AdNetwork::AnswerConsentDialog(bool accepted) {
    ConsentForm* form = _consentDialog;
    if (form == nullptr) {
        return;
    }
    // Cleared first, so a second answer to the same dialog finds no form and does nothing.
    _consentDialog = nullptr;
    _screen.consentDialogShown = false;
    _world.Get<ConsentManager>().Remember(accepted);
    Raise(notice::ConsentFormClosed{form, accepted});
}

// Time -----------------------------------------------------------------------------------------

void AdNetwork::Advance(float deltaTime) {
    for (PendingNotice& notice : _pending) {
        notice.delay -= deltaTime;
    }
    AdvanceSlot(
        _interstitial, deltaTime,
        {notice::InterstitialLoaded{}, notice::InterstitialFailedToLoad{}, notice::InterstitialExpired{}});
    AdvanceSlot(_banner, deltaTime,
                {notice::BannerLoaded{}, notice::BannerFailedToLoad{}, notice::BannerExpired{}});
    AdvanceSlot(
        _rewardedVideo, deltaTime,
        {notice::RewardedVideoLoaded{}, notice::RewardedVideoFailedToLoad{}, notice::RewardedVideoExpired{}});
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

void AdNetwork::AdvanceSlot(AdSlot& slot, float deltaTime, const SlotNotices& notices) {
    if (!_initialization.initialized || !slot.registered) {
        return;
    }
    if (slot.loading) {
        // At most one load ends per call, and time left over is not carried on. With a delay of
        // 1.0 and steps of 0.4, the countdown goes 0.6, 0.2, -0.2: the third call ends the load,
        // and loadedFor starts at 0, not 0.2.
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
    // An expiryTime of zero or less turns expiry off. Being on screen pauses a banner's age rather
    // than resetting it.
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
    // The end is tested before the skip. With a duration of 30, closable after 5, the Skip policy
    // closes at the first step that reaches 5, unfinished; a single step of 30 counts as finished.
    if (_screen.elapsed >= _screen.duration) {
        CloseFullScreen(true);
    } else if (_settings.policy == AdPolicy::Skip && _screen.canClose) {
        CloseFullScreen(false);
    }
}

void AdNetwork::CloseFullScreen(bool finished) {
    // Kept aside because the screen is cleared before the type decides which notices to raise.
    const int adType = _screen.fullScreenType;
    _screen.fullScreenType = 0;
    _screen.elapsed = 0.0f;
    _screen.duration = 0.0f;
    _screen.canClose = false;
    if (adType == AdType::RewardedVideo) {
        if (finished) {
            // Raised ahead of the closing notice, so with equal delays a listener hears of the
            // reward before the close.
            Raise(notice::RewardedVideoFinished{});
        }
        Raise(notice::RewardedVideoClosed{finished});
        StartLoading(_rewardedVideo, _settings.loadDelay);
    } else {
        Raise(notice::InterstitialClosed{});
        StartLoading(_interstitial, _settings.loadDelay);
    }
}

void AdNetwork::AdvanceConsentDialog() {
    if (_consentDialog != nullptr && _settings.autoConsentAnswer) {
        AnswerConsentDialog(*_settings.autoConsentAnswer);
    }
}

// Rates at or beyond 0 and 1 are settled without drawing, so they don't advance the random
// sequence. At 0.25, a draw of 0.2 fills and one of 0.25 does not.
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

void AdNetwork::Raise(AdNotice notice, float delay) {
    _pending.push_back({notice, delay, false});
}

void AdNetwork::DeliverDue() {
    // By position: a listener may raise further notices (delivered in this pass when due) or
    // cancel some (dropped when reached).
    for (std::size_t i = 0; i < _pending.size();) {
        if (!_pending[i].cancelled && _pending[i].delay > 0.0f) {
            ++i;
            continue;
        }
        // Copied and erased before delivery, because a listener that raises a notice may
        // reallocate the queue. The index stays put, as the next entry slides into its place. A
        // delayed entry is passed over: with delays 0.5 and 0, the second is delivered first.
        const PendingNotice pending = _pending[i];
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        if (!pending.cancelled) {
            std::visit([this](const auto& notice) { Deliver(notice); }, pending.notice);
        }
    }
}

void AdNetwork::Deliver(const notice::ConsentInfoUpdated& notice) {
    // Consent is read at delivery, so an answer given while the notice waited is included.
    notice.target->OnConsentInfoUpdated(_world.Get<ConsentManager>().CurrentConsent());
}

void AdNetwork::Deliver(const notice::ConsentInfoUpdateFailed& notice) {
    notice.target->OnFailedToUpdateConsentInfo({1, "The consent information could not be updated"});
}

void AdNetwork::Deliver(const notice::ConsentFormLoaded& notice) {
    // Set before the call, so the listener already finds the form marked as loaded.
    notice.target->_loaded = true;
    notice.target->_listener->OnConsentFormLoaded();
}

void AdNetwork::Deliver(const notice::ConsentFormError& notice) {
    notice.target->_listener->OnConsentFormError({2, "The consent form could not be loaded"});
}

void AdNetwork::Deliver(const notice::ConsentFormOpened& notice) {
    notice.target->_listener->OnConsentFormOpened();
}

void AdNetwork::Deliver(const notice::ConsentFormClosed& notice) {
    notice.target->_listener->OnConsentFormClosed(
        Consent(notice.accepted ? Consent::Status::Personalized : Consent::Status::NonPersonalized));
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
    // Creates a zeroed entry on first use. Keys are exact type values, so the banner variants are
    // tallied apart although they share one slot.
    return _requests[adType];
}

AdRequestCounts AdNetwork::Requests(int adType) const {
    // Looks up without inserting, so asking about a type never requested gives zeros and leaves
    // the tally unchanged.
    auto it = _requests.find(adType);
    return it == _requests.end() ? AdRequestCounts{} : it->second;
}

} // namespace engine::sdk
