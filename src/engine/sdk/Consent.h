/*
 * Holds the player's consent answer as a three-way status, and declares the callbacks that report
 * the consent information and the progress of a consent form.
 */
#pragma once

#include <string>

namespace engine::sdk {

// The player's answer to the consent dialog, as the ad network keeps it.
class Consent {
public:
    // Unknown and NonPersonalized both make IsGranted() false; only GetStatus() tells a missing
    // answer from a refusal.
    enum class Status { Unknown, NonPersonalized, Personalized };

    Consent() = default;
    explicit Consent(Status status) : _status(status) {}

    Status GetStatus() const { return _status; }
    // Personalised advertising was allowed.
    bool IsGranted() const { return _status == Status::Personalized; }

private:
    Status _status = Status::Unknown;
};

struct ConsentManagerError {
    int code = 0;
    std::string message;
};

class IConsentInfoUpdateListener {
public:
    virtual ~IConsentInfoUpdateListener() = default;
    virtual void OnConsentInfoUpdated(const Consent& consent) = 0;
    virtual void OnFailedToUpdateConsentInfo(const ConsentManagerError& error) = 0;
};

// ConsentForm keeps a plain pointer to its listener and does not delete it, so ownership stays
// with the caller.
class IConsentFormListener {
public:
    virtual ~IConsentFormListener() = default;
    virtual void OnConsentFormLoaded() = 0;
    virtual void OnConsentFormError(const ConsentManagerError& error) = 0;
    virtual void OnConsentFormOpened() = 0;
    virtual void OnConsentFormClosed(const Consent& consent) = 0;
};

} // namespace engine::sdk
