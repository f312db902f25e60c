#pragma once

namespace engine::sdk {

class AdNetwork;
class IConsentFormListener;

// The consent dialog of one ad network: loads, shows as a dialog and closes with the player's
// answer, which the consent manager remembers. The network and the listener must outlive the
// form; destroying the form drops its notifications that have not arrived yet.
class ConsentForm {
public:
    ConsentForm(AdNetwork& network, IConsentFormListener* listener);
    ~ConsentForm();
    ConsentForm(const ConsentForm&) = delete;
    ConsentForm& operator=(const ConsentForm&) = delete;

    void Load();
    bool IsLoaded() const { return _loaded; }
    // Puts the dialog on screen; only a loaded form shows.
    void ShowAsDialog();
    bool IsShowing() const;

private:
    friend class AdNetwork;

    AdNetwork& _network;
    IConsentFormListener* _listener;
    bool _loaded = false;
};

} // namespace engine::sdk
