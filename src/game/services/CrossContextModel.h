#pragma once

#include <limits>
#include <string>

#include "core/ReactiveProperty.h"
#include "persistence/SerializableModelBase.h"

class IAdsManager;

// When an advertisement may be shown, and what became of the last one. Its record is empty, so
// the timing starts afresh at every launch. `adsManager` is the shared context's ad service.
class CrossContextModel : public SerializableModelBase {
public:
    explicit CrossContextModel(IAdsManager& adsManager);

    float LastInterstitialShownTime = -std::numeric_limits<float>::infinity();
    float ShowInterstitialTimeout = 180.0f;
    float LastRewardedVideoShownTime = -std::numeric_limits<float>::infinity();
    float ShowRewardedVideoTimeout = 0.0f;
    BoolReactiveProperty IsInterstitialShown{false};
    BoolReactiveProperty IsRewardedVideoShown{false};
    BoolReactiveProperty IsRewardedVideoWatched{false};
    BoolReactiveProperty IsRewardedVideoDeclined{false};

    // The ad network's placement policy forbids interstitials on an app's load and ones that
    // surprise a player busy with a task, so the game holds them back: none before
    // `InterstitialsAllowedFrom` (the game sets it ArrivalQuietTime after it starts) and none
    // while `IsPlayerBeingTaught` (the game keeps it raised until its tutorial is done). Neither
    // is stored; the first interstitial after that may come at once, the spacing holds as before.
    static constexpr float ArrivalQuietTime = 60.0f;
    float InterstitialsAllowedFrom = -std::numeric_limits<float>::infinity();
    bool IsPlayerBeingTaught = false;

    // The time test first; the ad service is asked only when it passes. True only while an ad of
    // the kind is loaded. The interstitial's time test includes the hold above.
    bool CanShowInterstitial(float time) const;
    bool CanShowRewardedVideo(float time) const;
    bool IsTimeToShowInterstitial(float time) const;
    bool IsTimeToShowRewardedVideo(float time) const;

    void LogInterstitialShown(float time);
    void LogRewardedVideoShown(float time);
    void LogRewardedVideoWatched();
    void LogRewardedVideoDeclined();
    void ResetRewardedVideoState();

    int Serialize(ByteSpan buffer, int offset) const override;
    int Deserialize(ConstByteSpan buffer, int offset) override;
    void ResetDefaults() override {}
    std::string ModelName() const override { return "CrossContextModel"; }

private:
    IAdsManager& _adsManager;
};
