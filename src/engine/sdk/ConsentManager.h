#pragma once

#include <string_view>

#include "engine/sdk/Consent.h"

namespace engine {
class PreferenceStore;
class World;
} // namespace engine

namespace engine::sdk {

class AdNetwork;

// The ad network's consent manager, one per world beside its network
// (world.Get<ConsentManager>()): fetches the consent information asynchronously and says whether
// the consent dialog must be shown. The player's answer is kept in the world's preference store,
// so the dialog is asked once per installation.
class ConsentManager {
public:
    explicit ConsentManager(World& world);
    ConsentManager(const ConsentManager&) = delete;
    ConsentManager& operator=(const ConsentManager&) = delete;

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

    AdNetwork& _network;
    PreferenceStore& _preferences;
};

} // namespace engine::sdk
