#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sdk {

// How the stand-in network behaves when nobody sits at the screen (headless runs and tests):
// every video watched to the end, every video closed as soon as it can be, or no fill at all.
enum class AdPolicy { Watch, Skip, None };

std::optional<AdPolicy> ParseAdPolicy(std::string_view text);
std::string_view AdPolicyName(AdPolicy policy);

// Everything that makes the stand-in network behave like a network. Times are game seconds.
struct AdNetworkSettings {
    AdPolicy policy = AdPolicy::Watch;
    // Share of load attempts that deliver an ad (0..1); the policy None overrides it with 0.
    double fillRate = 1.0;
    // Seed of the fill draws, so a run can be repeated.
    std::uint32_t fillSeed = 1;
    float loadDelay = 2.0f;
    // Wait before a failed load is tried again.
    float retryDelay = 10.0f;
    // A loaded ad that is not shown for this long expires and loads again; 0: never.
    float expiryTime = 0.0f;
    float interstitialDuration = 5.0f;
    float interstitialClosableAfter = 2.0f;
    float rewardedVideoLength = 15.0f;
    float rewardedVideoClosableAfter = 5.0f;
    double rewardAmount = 1.0;
    std::string rewardCurrency = "coins";
    int bannerHeight = 50;

    // Consent: the wait for the consent information, whether this player's region asks for
    // consent, and failures to simulate.
    float consentUpdateDelay = 0.5f;
    bool consentRequired = false;
    bool consentUpdateFails = false;
    bool consentFormFails = false;
    // Unattended runs answer the consent dialog at once with this; none: the player answers.
    std::optional<bool> autoConsentAnswer;

    // Zero waits and a consent dialog answered at once, for tests.
    static AdNetworkSettings Immediate();
};

} // namespace engine::sdk
