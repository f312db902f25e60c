#include "engine/sdk/ConsentManager.h"

#include "engine/platform/Platform.h"
#include "engine/sdk/AdNetwork.h"

namespace engine::sdk {

namespace {
// How the answer is kept in the preference store.
constexpr int StoredNonPersonalized = 1;
constexpr int StoredPersonalized = 2;
} // namespace

ConsentManager& ConsentManager::Instance() {
    static ConsentManager manager;
    return manager;
}

void ConsentManager::RequestConsentInfoUpdate(std::string_view appKey, IConsentInfoUpdateListener* listener) {
    AdNetwork& network = AdNetwork::Current();
    const bool fails = network._settings.consentUpdateFails || appKey.empty();
    network.Raise(fails ? AdNetwork::Notice::ConsentInfoUpdateFailed : AdNetwork::Notice::ConsentInfoUpdated,
                  false, listener, network._settings.consentUpdateDelay);
}

bool ConsentManager::ShouldShowConsentDialog() const {
    return AdNetwork::Current()._settings.consentRequired &&
           CurrentConsent().GetStatus() == Consent::Status::Unknown;
}

Consent ConsentManager::CurrentConsent() const {
    const PreferenceStore& preferences = Platform::Current().Preferences();
    if (!preferences.HasKey(PreferenceKey)) {
        return Consent();
    }
    switch (preferences.GetInt(PreferenceKey)) {
    case StoredPersonalized:
        return Consent(Consent::Status::Personalized);
    case StoredNonPersonalized:
        return Consent(Consent::Status::NonPersonalized);
    default:
        return Consent();
    }
}

void ConsentManager::Forget(IConsentInfoUpdateListener* listener) {
    AdNetwork::Current().CancelNotices(listener);
}

void ConsentManager::Remember(bool accepted) {
    PreferenceStore& preferences = Platform::Current().Preferences();
    preferences.SetInt(PreferenceKey, accepted ? StoredPersonalized : StoredNonPersonalized);
    preferences.Flush();
}

} // namespace engine::sdk
