/*
 * Takes its rules from the network's settings and the player's answer from the preference store,
 * where it is one integer. Update requests become notices handed to the network with the
 * configured delay, so nothing is answered here directly.
 */
#include "engine/sdk/ConsentManager.h"

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"

namespace engine::sdk {

namespace {
// How the answer is kept in the preference store.
constexpr int StoredNonPersonalized = 1;
constexpr int StoredPersonalized = 2;
} // namespace

ConsentManager::ConsentManager(World& world)
    : _network(world.Get<AdNetwork>()), _preferences(world.Get<Platform>().Preferences()) {}

void ConsentManager::RequestConsentInfoUpdate(std::string_view appKey, IConsentInfoUpdateListener* listener) {
    // An empty app key fails in the same way as the setting that forces a failure.
    const bool fails = _network._settings.consentUpdateFails || appKey.empty();
    const AdNotice answer = fails ? AdNotice(notice::ConsentInfoUpdateFailed{listener})
                                  : AdNotice(notice::ConsentInfoUpdated{listener});
    _network.Raise(answer, _network._settings.consentUpdateDelay);
}

bool ConsentManager::ShouldShowConsentDialog() const {
    return _network._settings.consentRequired && CurrentConsent().GetStatus() == Consent::Status::Unknown;
}

Consent ConsentManager::CurrentConsent() const {
    if (!_preferences.HasKey(PreferenceKey)) {
        return Consent();
    }
    switch (_preferences.GetInt(PreferenceKey)) {
    case StoredPersonalized:
        return Consent(Consent::Status::Personalized);
    case StoredNonPersonalized:
        return Consent(Consent::Status::NonPersonalized);
    default:
        // Any number other than the two stored answers counts as no answer, just like a missing
        // key.
        return Consent();
    }
}

void ConsentManager::Forget(IConsentInfoUpdateListener* listener) {
    _network.CancelNoticesTo(listener);
}

void ConsentManager::Remember(bool accepted) {
    _preferences.SetInt(PreferenceKey, accepted ? StoredPersonalized : StoredNonPersonalized);
    // Flushed right after the write, so the answer does not wait for a later flush.
    _preferences.Flush();
}

} // namespace engine::sdk
