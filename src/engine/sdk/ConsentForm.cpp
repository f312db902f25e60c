#include "engine/sdk/ConsentForm.h"

#include "engine/sdk/AdNetwork.h"

namespace engine::sdk {

ConsentForm::ConsentForm(AdNetwork& network, IConsentFormListener* listener)
    : _network(network), _listener(listener) {}

ConsentForm::~ConsentForm() {
    _network.CancelNotices(this);
    if (_network._consentDialog == this) {
        _network._consentDialog = nullptr;
        _network._screen.consentDialogShown = false;
    }
}

void ConsentForm::Load() {
    const bool fails = _network._settings.consentFormFails;
    _network.Raise(fails ? AdNetwork::Notice::ConsentFormError : AdNetwork::Notice::ConsentFormLoaded, false,
                   this, _network._settings.consentUpdateDelay);
}

void ConsentForm::ShowAsDialog() {
    if (!_loaded || _network._consentDialog != nullptr) {
        return;
    }
    _network._consentDialog = this;
    _network._screen.consentDialogShown = true;
    _network.Raise(AdNetwork::Notice::ConsentFormOpened, false, this);
}

bool ConsentForm::IsShowing() const {
    return _network._consentDialog == this;
}

} // namespace engine::sdk
