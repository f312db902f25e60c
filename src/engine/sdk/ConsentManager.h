#pragma once

#include <string_view>

#include "engine/sdk/Consent.h"

namespace engine::sdk {

// The ad network's consent manager (one per process): fetches the consent information
// asynchronously and says whether the consent dialog must be shown. The player's answer is kept
// in the preference store, so the dialog is asked once per installation.
class ConsentManager {
public:
    static ConsentManager& Instance();

    // Answers on a later frame with OnConsentInfoUpdated or OnFailedToUpdateConsentInfo.
    void RequestConsentInfoUpdate(std::string_view appKey, IConsentInfoUpdateListener* listener);
    // True when the player's region asks for consent and no answer is remembered.
    bool ShouldShowConsentDialog() const;
    Consent CurrentConsent() const;
    // Drops the notifications still on their way to `listener`.
    void Forget(IConsentInfoUpdateListener* listener);

    // The preference key holding the player's answer.
    static constexpr std::string_view PreferenceKey = "AdNetworkConsent";

private:
    friend class AdNetwork;
    // Keeps the player's answer for later launches.
    void Remember(bool accepted);
};

} // namespace engine::sdk
