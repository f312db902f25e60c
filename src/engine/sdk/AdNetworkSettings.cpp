/*
 * Converts ad policies to and from their lowercase names, and builds the settings without load or
 * consent waits.
 */
#include "engine/sdk/AdNetworkSettings.h"

namespace engine::sdk {

std::optional<AdPolicy> ParseAdPolicy(std::string_view text) {
    if (text == "watch") {
        return AdPolicy::Watch;
    }
    if (text == "skip") {
        return AdPolicy::Skip;
    }
    if (text == "none") {
        return AdPolicy::None;
    }
    return std::nullopt;
}

std::string_view AdPolicyName(AdPolicy policy) {
    switch (policy) {
    case AdPolicy::Watch:
        return "watch";
    case AdPolicy::Skip:
        return "skip";
    case AdPolicy::None:
        return "none";
    }
    // The switch covers the three policies, so only a value cast from outside the enum gets here.
    return "watch";
}

AdNetworkSettings AdNetworkSettings::Immediate() {
    AdNetworkSettings settings;
    settings.loadDelay = 0.0f;
    settings.consentUpdateDelay = 0.0f;
    // Unlike the two waits above, this one stays above zero.
    settings.retryDelay = 1.0f;
    settings.autoConsentAnswer = true;
    return settings;
}

} // namespace engine::sdk
