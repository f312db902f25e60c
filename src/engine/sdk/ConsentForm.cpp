#include "engine/sdk/ConsentForm.h"

#include "engine/sdk/AdNetwork.h"

namespace engine::sdk {

ConsentForm::ConsentForm(IConsentFormListener* listener) : _listener(listener) {}

ConsentForm::~ConsentForm() {
    AdNetwork& network = AdNetwork::Current();
    network.CancelNotices(this);
    if (network._consentDialog == this) {
        network._consentDialog = nullptr;
        network._screen.consentDialogShown = false;
    }
}

void ConsentForm::Load() {
    AdNetwork& network = AdNetwork::Current();
    const bool fails = network._settings.consentFormFails;
    network.Raise(fails ? AdNetwork::Notice::ConsentFormError : AdNetwork::Notice::ConsentFormLoaded, false,
                  this, network._settings.consentUpdateDelay);
}

void ConsentForm::ShowAsDialog() {
    AdNetwork& network = AdNetwork::Current();
    if (!_loaded || network._consentDialog != nullptr) {
        return;
    }
    network._consentDialog = this;
    network._screen.consentDialogShown = true;
    network.Raise(AdNetwork::Notice::ConsentFormOpened, false, this);
}

bool ConsentForm::IsShowing() const {
    return AdNetwork::Current()._consentDialog == this;
}

} // namespace engine::sdk
